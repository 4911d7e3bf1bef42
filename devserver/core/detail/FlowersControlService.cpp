#include "devserver/core/detail/FlowersControlService.h"

#include "devserver/core/detail/FlowerRankingService.h"
#include "devserver/core/detail/JsonReader.h"
#include "devserver/core/detail/Replies.h"

namespace devserver::detail {

void FlowersControlService::addRoutes(ServiceRouter& router)
{
    router.add("POST", QStringLiteral("/control/flowers/send"), [this](const loopback_http::HttpRequest& request) { return send(request); });
    router.add("POST", QStringLiteral("/control/flowers/message"),
               [this](const loopback_http::HttpRequest& request) { return message(request); });
    router.add("POST", QStringLiteral("/control/flowers/ranknotice"),
               [this](const loopback_http::HttpRequest& request) { return rankNotice(request); });
}

loopback_http::HttpResponse FlowersControlService::send(const loopback_http::HttpRequest& request)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    const quint64 uid = reader.unsignedNumber(QStringLiteral("uid"));
    const quint64 tuid = reader.unsignedNumber(QStringLiteral("tuid"));
    const qint64 amount = reader.integer(QStringLiteral("amount"));
    if (!reader.ok())
        return errorReply(400, reader.problem());
    if (!m_directory.findUid(uid))
        return errorReply(400, QStringLiteral("没有这个用户"));
    loopback_http::HttpResponse answer = m_flowers.send(
        uid, QJsonObject{{QStringLiteral("itemtype"), items::kFlower},
                         {QStringLiteral("amount"), amount},
                         {QStringLiteral("sendflower"), QJsonObject{{QStringLiteral("tuid"), qint64(tuid)}}}});
    if (answer.status() >= 400)
        return errorReply(400, QStringLiteral("送花被拒绝（%1）").arg(answer.status()));
    return answer;
}

loopback_http::HttpResponse FlowersControlService::rankNotice(const loopback_http::HttpRequest& request)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    const quint64 uid = reader.unsignedNumber(QStringLiteral("uid"));
    const QString title = reader.text(QStringLiteral("title"));
    const QString content = reader.text(QStringLiteral("content"));
    const quint64 appid = reader.optionalUnsigned(QStringLiteral("appid")).value_or(ItemsWire::kItemsApp);
    if (!reader.ok())
        return errorReply(400, reader.problem());
    if (!m_directory.findUid(uid))
        return errorReply(400, QStringLiteral("没有这个用户"));
    if (appid != ItemsWire::kItemsApp && appid != 45)
        return errorReply(400, QStringLiteral("appid 须为 1064 或 45"));
    m_messenger.send(uid, FlowerRankingService::notice(quint32(appid), title, content));
    return jsonReply(QJsonObject{{QStringLiteral("sent"), true}});
}

loopback_http::HttpResponse FlowersControlService::message(const loopback_http::HttpRequest& request)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    const quint64 uid = reader.unsignedNumber(QStringLiteral("uid"));
    const quint64 kind = reader.unsignedNumber(QStringLiteral("mtype"));
    const QString text = reader.optionalText(QStringLiteral("text"));
    if (!reader.ok())
        return errorReply(400, reader.problem());
    if (!m_directory.findUid(uid))
        return errorReply(400, QStringLiteral("没有这个用户"));
    if (kind != FlowersModel::ForGivers && kind != FlowersModel::ThankYou)
        return errorReply(400, QStringLiteral("mtype 须为 1 或 2"));
    const auto messageKind = FlowersModel::MessageKind(kind);
    if (text.isEmpty())
        m_model.removeMessage(uid, messageKind);
    else
        m_model.setMessage(uid, messageKind, {text, {}});
    return jsonReply(QJsonObject{{QStringLiteral("mtype"), qint64(kind)}, {QStringLiteral("text"), text}});
}

} // namespace devserver::detail
