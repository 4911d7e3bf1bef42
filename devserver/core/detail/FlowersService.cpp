#include "devserver/core/detail/FlowersService.h"

#include "devserver/core/detail/ItemsRequest.h"
#include "devserver/core/detail/JsonReader.h"
#include "devserver/core/detail/QueryReader.h"
#include "devserver/core/detail/Replies.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace devserver::detail {

namespace {

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

constexpr quint64 kLargestFlowerPage = 100;

// "mtype" as the wire sends it: 1 the message for givers, 2 the thank-you.
std::optional<FlowersModel::MessageKind> messageKindOf(quint64 mtype)
{
    if (mtype == FlowersModel::ForGivers || mtype == FlowersModel::ThankYou)
        return FlowersModel::MessageKind(mtype);
    return std::nullopt;
}

QString flowerGiverName(const Directory& directory, quint64 uid)
{
    const Directory::Member member = directory.findUid(uid);
    return member ? member.person->name : QString::number(uid);
}

} // namespace

void FlowersService::addRoutes(ItemsRoutes& routes)
{
    routes.add("GET", QStringLiteral("/flowerc/flowernotice"), [](const HttpRequest&, Session&) {
        return jsonReply(QJsonObject{{QStringLiteral("msg"), QStringLiteral("每天送出 %1 朵鲜花，即可完成送花任务").arg(kDailyFlowerTask)}});
    });
    routes.add("GET", QStringLiteral("/flowerc/userflowerinfo"),
               [this](const HttpRequest& request, Session& session) { return info(request, session); });
    routes.add("POST", QStringLiteral("/flowerc/flowerinforecv"),
               [this](const HttpRequest& request, Session& session) { return list(request, session, true); });
    routes.add("POST", QStringLiteral("/flowerc/flowerinfosend"),
               [this](const HttpRequest& request, Session& session) { return list(request, session, false); });
    routes.add("POST", QStringLiteral("/itemc/setmessage"),
               [this](const HttpRequest& request, Session& session) { return setMessage(request, session); });
    routes.add("GET", QStringLiteral("/itemc/getmessage"), [this](const HttpRequest& request, Session&) { return getMessage(request); });
    routes.add("GET", QStringLiteral("/itemc/delmessage"),
               [this](const HttpRequest& request, Session& session) { return deleteMessage(request, session); });
}

QJsonObject FlowersService::messageJson(const FlowerMessage* message) const
{
    const bool voice = message && !message->voiceKey.isEmpty();
    return {{QStringLiteral("message"), message ? message->text : QString()},
            {QStringLiteral("voiceurl"), voice ? m_wire.voiceUrl(message->voiceKey) : QString()}};
}

HttpResponse FlowersService::info(const HttpRequest& request, const Session& session) const
{
    QueryReader query(request);
    const quint64 fuid = query.requiredNumber(QStringLiteral("fuid"));
    if (!query.ok())
        return query.refusal();
    if (!m_directory.findUid(fuid))
        return errorReply(404, QStringLiteral("没有这个用户"));
    const qint64 now = m_clock.micros();
    QJsonObject answer = messageJson(m_flowers.message(fuid, FlowersModel::ForGivers));
    answer.insert(QStringLiteral("flower"), m_flowers.receivedTotal(fuid));
    answer.insert(QStringLiteral("flowerleft"), m_items.held(session.uid, items::kFlower, now));
    answer.insert(QStringLiteral("issend"), m_flowers.gaveOn(session.uid, fuid, FlowersModel::dayOf(now)) ? 1 : 0);
    return jsonReply(answer);
}

HttpResponse FlowersService::list(const HttpRequest& request, const Session& session, bool received) const
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    const quint64 uid = received ? reader.unsignedNumber(QStringLiteral("tuid")) : session.uid;
    const quint64 pos = reader.unsignedNumber(QStringLiteral("pos"));
    const quint64 size = reader.unsignedNumber(QStringLiteral("size"));
    const bool byCount = reader.has(QStringLiteral("order")) && reader.integer(QStringLiteral("order")) == 1;
    if (!reader.ok())
        return errorReply(400, reader.problem());
    if (size == 0 || size > kLargestFlowerPage)
        return errorReply(400, QStringLiteral("size 须在 1 到 100 之间"));
    const auto rows = received ? m_flowers.received(uid, byCount) : m_flowers.sent(uid, byCount);
    QJsonArray data;
    for (quint64 i = pos; i < rows.size() && quint64(data.size()) < size; ++i)
        data.append(QJsonObject{{QStringLiteral("count"), rows.at(i).count},
                                {received ? QStringLiteral("fuid") : QStringLiteral("tuid"), qint64(rows.at(i).uid)}});
    QJsonObject answer{{QStringLiteral("data"), data}};
    if (received && body->contains(QStringLiteral("total")))
        answer.insert(QStringLiteral("flowertotal"), m_flowers.receivedTotal(uid));
    return jsonReply(answer);
}

HttpResponse FlowersService::send(quint64 giver, const QJsonObject& body)
{
    JsonReader reader(body);
    JsonReader target(reader.childObject(QStringLiteral("sendflower")));
    const quint64 receiver = target.unsignedNumber(QStringLiteral("tuid"));
    const bool byId = reader.has(QStringLiteral("itemid"));
    const qint64 itemtype = byId ? items::kFlower : reader.integer(QStringLiteral("itemtype"));
    const qint64 amount = ItemsRequest::amount(reader);
    if (!reader.ok() || !target.ok())
        return errorReply(400, reader.ok() ? target.problem() : reader.problem());
    if (itemtype != items::kFlower)
        return errorReply(400, QStringLiteral("只能送鲜花"));
    if (receiver == giver)
        return errorReply(400, QStringLiteral("不能给自己送花"));
    if (!m_directory.findUid(receiver))
        return errorReply(404, QStringLiteral("没有这个用户"));
    const qint64 now = m_clock.micros();
    if (auto refused = m_items.spend(giver, items::kFlower, amount, now))
        return errorReply(refused->status, refused->message);
    const qint64 before = m_flowers.sentOn(giver, FlowersModel::dayOf(now));
    m_flowers.addSend({giver, receiver, amount, now});
    if (m_sent)
        m_sent(giver, amount);

    QJsonArray left;
    for (const BackpackEntry& entry : m_items.liveEntries(giver, now)) {
        if (entry.itemtype == items::kFlower)
            left.append(ItemsWire::itemIds(entry));
    }
    QJsonArray messages{QJsonObject{{QStringLiteral("type"), 1}, {QStringLiteral("msg"), QStringLiteral("送花成功")}}};
    if (before < kDailyFlowerTask && before + amount >= kDailyFlowerTask)
        messages.append(QJsonObject{{QStringLiteral("msg"), QStringLiteral("恭喜你完成了今日的送花任务")}});
    const QJsonObject notice{{QStringLiteral("type"), 2},
                             {QStringLiteral("content"), QStringLiteral("%1 送了你 %2 朵鲜花[笑花]").arg(flowerGiverName(m_directory, giver)).arg(amount)},
                             {QStringLiteral("uid"), qint64(giver)}};
    m_messenger.send(receiver, AppMessage{AppMessage::kJson, 0,
                                          AppMessageBody::json(ItemsWire::kItemsApp, kFlowerCode, QString::number(giver),
                                                               QString::fromUtf8(QJsonDocument(notice).toJson(QJsonDocument::Compact)))});
    return jsonReply(QJsonObject{{QStringLiteral("itemids"), left},
                                 {QStringLiteral("servertime"), now},
                                 {QStringLiteral("sendflower"),
                                  QJsonObject{{QStringLiteral("num"), m_flowers.receivedTotal(receiver)}, {QStringLiteral("data"), messages}}}});
}

HttpResponse FlowersService::setMessage(const HttpRequest& request, const Session& session)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    const auto kind = messageKindOf(reader.unsignedNumber(QStringLiteral("mtype")));
    FlowerMessage message;
    message.text = reader.optionalText(QStringLiteral("message"));
    const std::optional<QByteArray> voice = ItemsRequest::voice(reader);
    if (!reader.ok())
        return errorReply(400, reader.problem());
    if (!kind)
        return errorReply(400, QStringLiteral("mtype 须为 1 或 2"));
    if (!voice)
        return errorReply(400, QStringLiteral("voicedata 须为 AMR 文件的 Base64"));
    if (message.text.isEmpty() == voice->isEmpty())
        return errorReply(400, QStringLiteral("须有 message 或 voicedata 之一"));
    if (!voice->isEmpty())
        message.voiceKey = m_items.keepVoice(*voice);
    m_flowers.setMessage(session.uid, *kind, message);
    return jsonReply(messageJson(&message));
}

HttpResponse FlowersService::getMessage(const HttpRequest& request) const
{
    QueryReader query(request);
    const auto kind = messageKindOf(query.requiredNumber(QStringLiteral("mtype")));
    const quint64 fuid = query.requiredNumber(QStringLiteral("fuid"));
    if (!query.ok())
        return query.refusal();
    if (!kind)
        return errorReply(400, QStringLiteral("mtype 须为 1 或 2"));
    return jsonReply(messageJson(m_flowers.message(fuid, *kind)));
}

HttpResponse FlowersService::deleteMessage(const HttpRequest& request, const Session& session)
{
    QueryReader query(request);
    const auto kind = messageKindOf(query.requiredNumber(QStringLiteral("mtype")));
    const quint64 dtype = query.requiredNumber(QStringLiteral("dtype"));
    if (!query.ok())
        return query.refusal();
    if (!kind || dtype > 1)
        return errorReply(400, QStringLiteral("mtype 须为 1 或 2，dtype 须为 0 或 1"));
    const FlowerMessage* message = m_flowers.message(session.uid, *kind);
    if (!message || message->voiceKey.isEmpty() != (dtype == 0))
        return errorReply(404, QStringLiteral("没有这条留言"));
    m_flowers.removeMessage(session.uid, *kind);
    return jsonReply(QJsonObject{{QStringLiteral("msg"), QStringLiteral("删除成功")}});
}

} // namespace devserver::detail
