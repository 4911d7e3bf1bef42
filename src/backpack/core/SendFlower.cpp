#include "backpack/core/SendFlower.h"

#include "backpack/core/detail/ItemReplyFields.h"

#include "foundation/category/SafeDictionary.h"

using namespace backpack_detail;

SendFlower SendFlower::instanceFromJsonOfDict(const QVariantMap& reply)
{
    SendFlower send;
    for (const QVariantMap& entry : objectsOf(listField(reply, QStringLiteral("itemids"))))
        send.itemids.append(BpItemIds::fromDictionary(entry));
    send.serverTime = uint64Field(reply, QStringLiteral("servertime"));
    const QVariantMap flower = safeObjectForKey(reply, QStringLiteral("sendflower")).toMap();
    send.flowerReceiveNum = int64Field(flower, QStringLiteral("num"));
    send.msgData = listField(flower, QStringLiteral("data"));
    return send;
}
