#include "backpack/core/BpUseItem.h"

#include "backpack/core/detail/ItemReplyFields.h"

using namespace backpack_detail;

BpUseItem BpUseItem::deCodeJsonOfDict(const QVariantMap& reply)
{
    BpUseItem use;
    use.servertime = uint64Field(reply, QStringLiteral("servertime"));
    for (const QVariantMap& entry : objectsOf(listField(reply, QStringLiteral("itemids"))))
        use.itemids.append(BpItemIds::fromDictionary(entry));
    for (const QVariantMap& entry : objectsOf(listField(reply, QStringLiteral("getitems")))) {
        BpGiveItem yield;
        yield.itemtype = int64Field(entry, QStringLiteral("itemtype"));
        yield.amount = int64Field(entry, QStringLiteral("count"));
        use.getItems.append(yield);
    }
    return use;
}
