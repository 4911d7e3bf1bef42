#pragma once

#include "secondary/model/DealItem.h"

#include <QList>
#include <QVariant>

// Turns the market server's lists into deals.
class SecondaryModel {
public:
    SecondaryModel() = delete;

    // A deal of each element of the array, in the array's order; none for anything else.
    static QList<DealItem> GetDealListFromDict(const QVariant& array);
};
