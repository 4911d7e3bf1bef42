#pragma once

#include <QMetaType>
#include <QString>
#include <QVariantMap>

#include <cstdint>

// One row of a received (list type 0) or sent (list type 1) flower list: how many flowers and
// the other user, the giver or the receiver. `name` starts as that user's id in decimal; screens
// replace it with the user's name.
struct PersonFlowerList {
    static constexpr int kReceivedList = 0;
    static constexpr int kSentList = 1;

    std::int64_t count = 0;
    std::uint64_t qwUid = 0;
    QString name;

    // The row of one element of a list reply: "count", and the other user from "fuid" in a
    // received list, from "tuid" in a sent one.
    static PersonFlowerList instanceFromJsonOfDict(const QVariantMap& entry, int flowerInfoType);
};

Q_DECLARE_METATYPE(PersonFlowerList)
