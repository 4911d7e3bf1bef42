#pragma once

#include "backpack/core/BpItemTypeList.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

#include <chrono>
#include <cstdint>
#include <memory>

class STDocument;

// One gift: for a received gift, who gave how many of which type, when, and the greeting (text
// and the link of a recorded voice); a use's yield reuses it for a type and a count.
struct BpGiveItem {
    // The other party: for a received gift, the giver ("fuid").
    std::uint64_t tuid = 0;
    std::int64_t itemid = 0;
    std::int64_t itemtype = 0;
    std::int64_t amount = 0;
    std::uint64_t updatetime = 0;
    std::uint64_t servertime = 0;
    // When the screen showing the gift received it, on the shared clock's monotonic time: the
    // time it shows moves `servertime` on by what has passed since.
    std::chrono::milliseconds receivedAt{0};
    QString message;
    QString voiceext;
    QString voiceurl;
    // md5String16 of `voiceurl`: the local name of the downloaded voice; empty without a link.
    QString voicefilename;
    QByteArray voicedata;
    // Filled by the screens that show the gift: the greeting as rich text with its smileys (none
    // without a greeting) and the type from the cache.
    std::shared_ptr<STDocument> document;
    BpItemTypeListPtr bpItemTypeList;

    // The received gifts of a reply's "data", in order.
    static QList<BpGiveItem> deCodeJsonOfDict(const QVariant& data);
};
