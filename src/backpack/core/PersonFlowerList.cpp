#include "backpack/core/PersonFlowerList.h"

#include "backpack/core/detail/ItemReplyFields.h"

using namespace backpack_detail;

PersonFlowerList PersonFlowerList::instanceFromJsonOfDict(const QVariantMap& entry, int flowerInfoType)
{
    PersonFlowerList row;
    row.count = int64Field(entry, QStringLiteral("count"));
    row.qwUid = uint64Field(entry, flowerInfoType == kReceivedList ? QStringLiteral("fuid") : QStringLiteral("tuid"));
    row.name = QString::number(row.qwUid);
    return row;
}
