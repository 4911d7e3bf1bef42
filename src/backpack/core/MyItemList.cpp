#include "backpack/core/MyItemList.h"

#include "backpack/core/detail/ItemReplyFields.h"

#include "foundation/category/SafeDictionary.h"

using namespace backpack_detail;

QList<MyItemList> MyItemList::deCodeJsonOfDict(const QVariant& data)
{
    QList<MyItemList> items;
    for (const QVariantMap& entry : recordsOf(data.toList(), kHeldItemEntry)) {
        MyItemList item;
        item.itemid = int64Field(entry, QStringLiteral("itemid"));
        item.itemtype = int64Field(entry, QStringLiteral("itemtype"));
        item.del_time = uint64Field(entry, QStringLiteral("del_time"));
        item.pack_num = int64Field(entry, QStringLiteral("pack_num"));
        item.typecount = int64Field(entry, QStringLiteral("typecount"));
        item.isWhiteListed = safeObjectForKey(entry, QStringLiteral("whitelisted")).toBool();
        item.sourceType = int64Field(entry, QStringLiteral("source_type"));
        item.sourceId = uint64Field(entry, QStringLiteral("source_id"));
        items.append(item);
    }
    return items;
}
