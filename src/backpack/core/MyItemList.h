#pragma once

#include "backpack/core/BpItemTypeList.h"

#include <QList>
#include <QVariant>

#include <cstdint>

// One entry of the user's backpack: an item of a type, how many the user holds, when it expires
// (microseconds since 1970; 0 for never) and where it came from.
struct MyItemList {
    static constexpr std::int64_t kSourceUser = 2;

    std::int64_t itemid = 0;
    std::int64_t itemtype = 0;
    std::uint64_t del_time = 0;
    std::int64_t pack_num = 0;
    std::int64_t typecount = 0;
    // The entry may be given away even when its type is `monopoly` 1.
    bool isWhiteListed = false;
    // kSourceUser: `sourceId` is the user who gave it; anything else the system.
    std::int64_t sourceType = 0;
    std::uint64_t sourceId = 0;
    // Filled from the cache by the backpack list.
    BpItemTypeListPtr bpItemTypeList;

    // The entries of a reply's "data", in order.
    static QList<MyItemList> deCodeJsonOfDict(const QVariant& data);
};
