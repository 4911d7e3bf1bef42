#include "secondary/model/SecondaryModel.h"

QList<DealItem> SecondaryModel::GetDealListFromDict(const QVariant& array)
{
    QList<DealItem> deals;
    if (array.typeId() != QMetaType::QVariantList)
        return deals;
    const QVariantList entries = array.toList();
    deals.reserve(entries.size());
    for (const QVariant& entry : entries)
        deals.append(DealItem::initFromDictionary(entry));
    return deals;
}
