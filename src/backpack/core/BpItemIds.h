#pragma once

#include <QMetaType>
#include <QVariantMap>

#include <cstdint>

// One item entry of a reply or a gift message: which item, how many, of which type, and when it
// expires (microseconds since 1970; 0 for an item that does not expire).
struct BpItemIds {
    std::int64_t itemid = 0;
    std::int64_t amount = 0;
    std::int64_t itemtype = 0;
    std::uint64_t del_time = 0;

    // The entry of one object ("itemid", "amount", "itemtype", "del_time").
    static BpItemIds fromDictionary(const QVariantMap& entry);
};

Q_DECLARE_METATYPE(BpItemIds)
