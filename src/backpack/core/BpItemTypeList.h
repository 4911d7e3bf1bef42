#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <memory>

// One item type of the item service's catalogue: its name, picture, description, ready-made
// greeting and thank-you texts, and whether an item of it may be given away. A row of
// `bpitemtypelist`; shared read-only by the cache and every screen that shows the type.
struct BpItemTypeList {
    static constexpr std::int64_t kFlowerItemType = 20000;

    std::int64_t itemtype = 0;
    // 1: an item of this type may be given only from a white-listed backpack entry.
    std::int64_t monopoly = 0;
    std::int64_t save_time = 0;
    std::uint64_t icontime = 0;
    // When the server last changed the type (microseconds); the newest stored one drives the
    // catalogue's incremental refresh.
    std::uint64_t updatetime = 0;
    QString iconurl;
    QString title;
    QString desc;
    QStringList thankmsgArr;
    QString givemsg;
    // The JSON text of the thank-you texts, as the table stores them.
    QString jsonstr;

    // The records of the item-type list reply's "data", in order; "ICONSIZE" in an "iconurl"
    // becomes "2".
    static QList<BpItemTypeList> deCodeJsonOfDict(const QVariant& data);
    // The thank-you texts parsed from a stored `jsonstr`; none for an empty or unreadable text.
    static QStringList thankMessagesOfJson(const QString& jsonstr);
};

using BpItemTypeListPtr = std::shared_ptr<const BpItemTypeList>;
