#include "backpack/core/BpGiveItem.h"

#include "backpack/core/detail/ItemReplyFields.h"

#include "foundation/category/StringExt.h"

using namespace backpack_detail;

QList<BpGiveItem> BpGiveItem::deCodeJsonOfDict(const QVariant& data)
{
    QList<BpGiveItem> gifts;
    for (const QVariantMap& entry : objectsOf(data.toList())) {
        BpGiveItem gift;
        gift.tuid = uint64Field(entry, QStringLiteral("fuid"));
        gift.itemtype = int64Field(entry, QStringLiteral("itemtype"));
        gift.amount = int64Field(entry, QStringLiteral("count"));
        gift.updatetime = uint64Field(entry, QStringLiteral("updatetime"));
        gift.servertime = uint64Field(entry, QStringLiteral("servertime"));
        gift.message = textField(entry, QStringLiteral("message"));
        gift.voiceurl = textField(entry, QStringLiteral("voiceurl"));
        if (!gift.voiceurl.isEmpty())
            gift.voicefilename = md5String16(gift.voiceurl);
        gifts.append(gift);
    }
    return gifts;
}
