#pragma once

#include "secondary/model/DealItem.h"

#include <QList>

#include <cstdint>
#include <memory>

// The summary of the current user's deals: how many were put up, how many are done, and the
// first page of them in the server's order.
struct PersonalDeal {
    std::int32_t iTotal = 0;
    std::int32_t iDoneDeal = 0;
    QList<DealItem> arrDealList;
};

using PersonalDealPtr = std::shared_ptr<const PersonalDeal>;
