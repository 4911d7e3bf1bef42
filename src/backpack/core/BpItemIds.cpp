#include "backpack/core/BpItemIds.h"

#include "backpack/core/detail/ItemReplyFields.h"

using namespace backpack_detail;

BpItemIds BpItemIds::fromDictionary(const QVariantMap& entry)
{
    BpItemIds ids;
    ids.itemid = int64Field(entry, QStringLiteral("itemid"));
    ids.amount = int64Field(entry, QStringLiteral("amount"));
    ids.itemtype = int64Field(entry, QStringLiteral("itemtype"));
    ids.del_time = uint64Field(entry, QStringLiteral("del_time"));
    return ids;
}
