#include "devserver/core/detail/ItemsService.h"

#include "devserver/core/detail/ItemsRequest.h"
#include "devserver/core/detail/PictureMaker.h"
#include "devserver/core/detail/QueryReader.h"
#include "devserver/core/detail/Replies.h"

#include <QJsonArray>

namespace devserver::detail {

namespace {

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

constexpr int kPageSize = 20;
constexpr int kLargestPage = 100;
// "myitemlist"'s type that lists every entry.
constexpr quint64 kEveryType = 1;
constexpr int kIconPoints = 32;
constexpr quint64 kLargestIconSize = 4;
// The draw tickets, which the lottery tells of too.
constexpr qint64 kFirstTicketType = 10000;
constexpr qint64 kLastTicketType = 19999;

HttpResponse refusal(const ItemsModel::Failure& failure)
{
    return errorReply(failure.status, failure.message);
}

} // namespace

void ItemsService::addRoutes(ItemsRoutes& routes)
{
    routes.add("GET", QStringLiteral("/itemc/itemtypelist"), [this](const HttpRequest& request, Session&) { return typeList(request); });
    routes.add("GET", QStringLiteral("/itemc/getitembytype"),
               [this](const HttpRequest& request, Session& session) { return itemSum(request, session); });
    routes.add("GET", QStringLiteral("/itemc/myitemlist"),
               [this](const HttpRequest& request, Session& session) { return myItems(request, session); });
    routes.add("GET", QStringLiteral("/itemc/recvlist"),
               [this](const HttpRequest& request, Session& session) { return receivedGifts(request, session); });
    routes.add("POST", QStringLiteral("/itemc/useitem"), [this](const HttpRequest& request, Session& session) { return use(request, session); });
    routes.add("POST", QStringLiteral("/itemc/give"), [this](const HttpRequest& request, Session& session) {
        const auto body = jsonObjectBody(request);
        return body ? give(session.uid, *body) : notAnObjectReply();
    });
    routes.addOpen("GET", ItemsWire::kVoicePath, [this](const HttpRequest& request) { return voice(request); });
    routes.addOpen("GET", ItemsWire::kIconPath, [](const HttpRequest& request) { return icon(request); });
}

HttpResponse ItemsService::typeList(const HttpRequest& request) const
{
    QueryReader query(request);
    const quint64 since = query.number(QStringLiteral("updateTime"));
    if (!query.ok())
        return query.refusal();
    QJsonArray data;
    for (const ItemType* type : m_model.typesSince(qint64(since)))
        data.append(m_wire.type(*type));
    return jsonReply(QJsonObject{{QStringLiteral("data"), data}});
}

HttpResponse ItemsService::itemSum(const HttpRequest& request, const Session& session) const
{
    QueryReader query(request);
    const quint64 type = query.requiredNumber(QStringLiteral("type"));
    if (!query.ok())
        return query.refusal();
    const qint64 sum = m_model.held(session.uid, qint64(type), m_clock.micros());
    return jsonReply(QJsonObject{{QStringLiteral("item_sum"), m_switches.sumAsText ? QJsonValue(QString::number(sum)) : QJsonValue(sum)}});
}

HttpResponse ItemsService::myItems(const HttpRequest& request, const Session& session) const
{
    QueryReader query(request);
    const quint64 type = query.number(QStringLiteral("type"), kEveryType);
    const quint64 start = query.number(QStringLiteral("start"));
    const int count = query.pageSize(QStringLiteral("count"), kPageSize, kLargestPage);
    if (!query.ok())
        return query.refusal();
    const qint64 now = m_clock.micros();
    QJsonArray data;
    quint64 index = 0;
    for (const BackpackEntry& entry : m_model.liveEntries(session.uid, now)) {
        if (type != kEveryType && entry.itemtype != qint64(type))
            continue;
        if (index++ >= start && data.size() < count)
            data.append(ItemsWire::entry(entry));
    }
    return jsonReply(QJsonObject{{QStringLiteral("data"), data}, {QStringLiteral("servertime"), now}});
}

HttpResponse ItemsService::receivedGifts(const HttpRequest& request, const Session& session) const
{
    QueryReader query(request);
    const quint64 start = query.number(QStringLiteral("start"));
    const int count = query.pageSize(QStringLiteral("count"), kPageSize, kLargestPage);
    if (!query.ok())
        return query.refusal();
    const qint64 now = m_clock.micros();
    const auto gifts = m_model.giftsTo(session.uid);
    QJsonArray data;
    for (quint64 i = start; i < gifts.size() && data.size() < count; ++i)
        data.append(m_wire.gift(*gifts.at(i), now));
    return jsonReply(QJsonObject{{QStringLiteral("data"), data}});
}

HttpResponse ItemsService::use(const HttpRequest& request, const Session& session)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    if (body->contains(QStringLiteral("sendflower")) && m_flowerSender)
        return m_flowerSender(session.uid, *body);
    JsonReader reader(*body);
    ItemsModel::UseOf what;
    if (reader.has(QStringLiteral("itemid")))
        what.itemid = reader.integer(QStringLiteral("itemid"));
    else if (reader.has(QStringLiteral("itemtype")))
        what.itemtype = reader.integer(QStringLiteral("itemtype"));
    else
        reader.fail(QStringLiteral("须有 itemid 或 itemtype"));
    const qint64 amount = ItemsRequest::amount(reader);
    if (reader.ok() && what.itemid < 1 && what.itemtype < 1)
        reader.fail(QStringLiteral("itemid 或 itemtype 须为正数"));
    if (!reader.ok())
        return errorReply(400, reader.problem());
    const qint64 now = m_clock.micros();
    const auto used = m_model.use(session.uid, what, amount, now);
    if (!used)
        return refusal(used.failure);
    QJsonArray left;
    for (const BackpackEntry& entry : used.value->left)
        left.append(ItemsWire::itemIds(entry));
    QJsonArray yielded;
    for (const BackpackEntry& entry : used.value->yielded) {
        yielded.append(QJsonObject{{QStringLiteral("itemtype"), entry.itemtype}, {QStringLiteral("count"), entry.amount}});
        tellArrival(entry, QStringLiteral("你打开了宝箱"));
    }
    return jsonReply(QJsonObject{{QStringLiteral("servertime"), now}, {QStringLiteral("itemids"), left}, {QStringLiteral("getitems"), yielded}});
}

HttpResponse ItemsService::give(quint64 giver, const QJsonObject& body)
{
    JsonReader reader(body);
    ItemGift gift;
    gift.giver = giver;
    gift.receiver = reader.unsignedNumber(QStringLiteral("tuid"));
    const qint64 itemid = reader.integer(QStringLiteral("itemid"));
    gift.count = ItemsRequest::amount(reader);
    gift.message = reader.optionalText(QStringLiteral("message"));
    const std::optional<QByteArray> voice = ItemsRequest::voice(reader);
    if (!reader.ok())
        return errorReply(400, reader.problem());
    if (!voice)
        return errorReply(400, QStringLiteral("voicedata 须为 AMR 文件的 Base64"));
    if (gift.receiver == giver)
        return errorReply(400, QStringLiteral("不能送给自己"));
    if (!m_directory.findUid(gift.receiver))
        return errorReply(404, QStringLiteral("没有这个用户"));
    const qint64 now = m_clock.micros();
    const auto given = m_model.give(std::move(gift), itemid, *voice, now);
    if (!given)
        return refusal(given.failure);
    m_messenger.send(given.value->receiver, m_wire.giftMessage(*given.value, now));
    qint64 left = 0;
    for (const BackpackEntry& entry : m_model.liveEntries(giver, now)) {
        if (entry.itemid == itemid)
            left = entry.amount;
    }
    const QString url = given.value->voiceKey.isEmpty() ? QString() : m_wire.voiceUrl(given.value->voiceKey);
    return jsonReply(QJsonObject{{QStringLiteral("url"), url}, {QStringLiteral("itemid_num"), left}, {QStringLiteral("servertime"), now}});
}

void ItemsService::grant(BackpackEntry entry, const QString& why)
{
    entry.itemid = m_model.addEntry(entry);
    tellArrival(entry, why);
}

void ItemsService::tellArrival(const BackpackEntry& entry, const QString& why)
{
    m_messenger.send(entry.owner, m_wire.arrivalNotice(entry, why));
    if (entry.itemtype >= kFirstTicketType && entry.itemtype <= kLastTicketType && m_ticketsGranted)
        m_ticketsGranted(entry.owner, entry.amount);
}

HttpResponse ItemsService::voice(const HttpRequest& request) const
{
    const QString key = request.query().queryItemValue(QStringLiteral("key"));
    if (key.isEmpty())
        return errorReply(400, QStringLiteral("须有 key"));
    const QByteArray* amr = m_model.voice(key);
    if (!amr)
        return errorReply(404, QStringLiteral("没有这段语音"));
    return HttpResponse::bytes(*amr, "audio/amr");
}

HttpResponse ItemsService::icon(const HttpRequest& request)
{
    QueryReader query(request);
    const quint64 itemtype = query.requiredNumber(QStringLiteral("itemtype"));
    const quint64 size = query.requiredNumber(QStringLiteral("size"));
    if (!query.ok())
        return query.refusal();
    if (size < 1 || size > kLargestIconSize)
        return errorReply(400, QStringLiteral("size 须在 1 到 4 之间"));
    return HttpResponse::bytes(PictureMaker::avatarPng(itemtype, kIconPoints * int(size)), "image/png");
}

} // namespace devserver::detail
