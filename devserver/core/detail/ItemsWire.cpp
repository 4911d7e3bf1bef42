#include "devserver/core/detail/ItemsWire.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace devserver::detail {

namespace {

QString compact(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

} // namespace

QString ItemsWire::voiceUrl(const QString& key) const
{
    return m_baseUrl + kVoicePath + QStringLiteral("?key=%1&f=%1.amr").arg(key);
}

QString ItemsWire::iconUrl(qint64 itemtype) const
{
    return m_baseUrl + kIconPath + QStringLiteral("?itemtype=%1&size=ICONSIZE").arg(itemtype);
}

QString ItemsWire::titleOf(qint64 itemtype) const
{
    const ItemType* type = m_model.findType(itemtype);
    return type ? type->title : QStringLiteral("物品");
}

QJsonObject ItemsWire::type(const ItemType& type) const
{
    return {{QStringLiteral("itemtype"), type.itemtype},       {QStringLiteral("monopoly"), type.monopoly},
            {QStringLiteral("save_time"), type.saveTime},      {QStringLiteral("icontime"), type.iconTime},
            {QStringLiteral("updatetime"), type.updateTime},   {QStringLiteral("iconurl"), iconUrl(type.itemtype)},
            {QStringLiteral("title"), type.title},             {QStringLiteral("desc"), type.desc},
            {QStringLiteral("thankmsg"), QJsonArray::fromStringList(type.thankmsg)},
            {QStringLiteral("givemsg"), type.givemsg}};
}

QJsonObject ItemsWire::entry(const BackpackEntry& entry)
{
    return {{QStringLiteral("itemid"), entry.itemid},           {QStringLiteral("itemtype"), entry.itemtype},
            {QStringLiteral("del_time"), entry.delTime},        {QStringLiteral("pack_num"), entry.amount},
            {QStringLiteral("typecount"), 1},                   {QStringLiteral("whitelisted"), entry.whitelisted ? 1 : 0},
            {QStringLiteral("source_type"), entry.sourceType},  {QStringLiteral("source_id"), qint64(entry.sourceId)}};
}

QJsonObject ItemsWire::itemIds(const BackpackEntry& entry)
{
    return {{QStringLiteral("itemid"), entry.itemid},
            {QStringLiteral("amount"), entry.amount},
            {QStringLiteral("itemtype"), entry.itemtype},
            {QStringLiteral("del_time"), entry.delTime}};
}

QJsonObject ItemsWire::gift(const ItemGift& gift, qint64 serverTime) const
{
    return {{QStringLiteral("fuid"), qint64(gift.giver)},
            {QStringLiteral("itemtype"), gift.itemtype},
            {QStringLiteral("count"), gift.count},
            {QStringLiteral("updatetime"), gift.time},
            {QStringLiteral("servertime"), serverTime},
            {QStringLiteral("message"), gift.message},
            {QStringLiteral("voiceurl"), gift.voiceKey.isEmpty() ? QString() : voiceUrl(gift.voiceKey)}};
}

AppMessage ItemsWire::giftMessage(const ItemGift& gift, qint64 serverTime, quint32 appid) const
{
    QJsonArray itemids;
    for (const BackpackEntry& entry : gift.delivered)
        itemids.append(QJsonObject{{QStringLiteral("itemid"), entry.itemid},
                                   {QStringLiteral("amount"), entry.amount},
                                   {QStringLiteral("del_time"), entry.delTime}});
    // "content" is the line the receiver's conversation list shows for the message.
    const QJsonObject body{{QStringLiteral("content"), QStringLiteral("收到礼物：%1 x%2").arg(titleOf(gift.itemtype)).arg(gift.count)},
                           {QStringLiteral("uid"), qint64(gift.giver)},
                           {QStringLiteral("itemtype"), gift.itemtype},
                           {QStringLiteral("count"), gift.count},
                           {QStringLiteral("message"), gift.message},
                           {QStringLiteral("voiceurl"), gift.voiceKey.isEmpty() ? QString() : voiceUrl(gift.voiceKey)},
                           {QStringLiteral("updatetime"), gift.time},
                           {QStringLiteral("servertime"), serverTime},
                           {QStringLiteral("itemids"), itemids}};
    const QString bussid = gift.delivered.empty() ? QString() : QString::number(gift.delivered.front().itemid);
    return AppMessage{AppMessage::kJson, 0, AppMessageBody::json(appid, kGiftCode, bussid, compact(body))};
}

AppMessage ItemsWire::arrivalNotice(const BackpackEntry& entry, const QString& why) const
{
    const QString title = titleOf(entry.itemtype);
    QJsonObject body{{QStringLiteral("content"), QStringLiteral("%1，获得[#339900|%2 x%3#]").arg(why, title.toHtmlEscaped()).arg(entry.amount)},
                     {QStringLiteral("type"), 1},
                     {QStringLiteral("itemtype"), entry.itemtype},
                     {QStringLiteral("count"), entry.amount},
                     {QStringLiteral("btntxt"), QStringLiteral("去背包看看")},
                     {QStringLiteral("iconurl"), iconUrl(entry.itemtype)}};
    if (entry.itemtype == items::kNoticeItem)
        body.insert(QStringLiteral("contentwb"), QStringLiteral("去微博晒一晒"));
    return AppMessage{AppMessage::kJson, 0,
                      AppMessageBody::json(kItemsApp, kArrivalCode, QString::number(entry.itemid), compact(body))};
}

} // namespace devserver::detail
