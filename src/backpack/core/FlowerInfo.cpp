#include "backpack/core/FlowerInfo.h"

#include "backpack/core/detail/ItemReplyFields.h"

#include "foundation/category/SafeDictionary.h"

using namespace backpack_detail;

FlowerInfo FlowerInfo::instanceFromJsonOfDict(const QVariantMap& reply)
{
    FlowerInfo info;
    info.flowerReceiveCount = int64Field(reply, QStringLiteral("flower"));
    info.flowerLeftCount = int64Field(reply, QStringLiteral("flowerleft"));
    info.textMessage = textField(reply, QStringLiteral("message"));
    info.voiceurl = textField(reply, QStringLiteral("voiceurl"));
    info.bHaveSendFlower = safeObjectForKey(reply, QStringLiteral("issend")).toBool();
    return info;
}
