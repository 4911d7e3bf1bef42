#pragma once

#include "backpack/core/BpGiveItem.h"
#include "backpack/core/BpItemIds.h"

#include <QList>
#include <QVariantMap>

#include <cstdint>

// The reply of a use: the server's time, the entries of the used type that are left and what
// the use yielded (each a type in `itemtype` and a count in `amount`).
struct BpUseItem {
    std::uint64_t servertime = 0;
    QList<BpItemIds> itemids;
    QList<BpGiveItem> getItems;

    // The record of the whole reply; its lists in reply order.
    static BpUseItem deCodeJsonOfDict(const QVariantMap& reply);
};
