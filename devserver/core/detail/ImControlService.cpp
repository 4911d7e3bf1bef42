#include "devserver/core/detail/ImControlService.h"

#include "devserver/core/detail/JsonReader.h"
#include "devserver/core/detail/Replies.h"

#include "devserver/im/ImServer.h"
#include "devserver/im/LookupServer.h"

#include <QJsonArray>

namespace devserver::detail {

namespace {

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

HttpResponse notRunning()
{
    return errorReply(503, QStringLiteral("the IM server and the server lookup are stopping"));
}

QJsonObject describe(const im::ImConnectionInfo& info)
{
    return {{QStringLiteral("id"), QString::number(info.id)},
            {QStringLiteral("peer"), info.peer},
            {QStringLiteral("stage"), im::ImConnectionInfo::stageName(info.stage)},
            {QStringLiteral("uid"), QString::number(info.uid)},
            {QStringLiteral("point"), QString::number(info.point)},
            {QStringLiteral("pointDescription"), info.pointDescription},
            {QStringLiteral("status"), info.status},
            {QStringLiteral("connectedAt"), info.connectedAt.toString(Qt::ISODate)}};
}

} // namespace

void ImControlService::addRoutes(ServiceRouter& router)
{
    router.add("GET", QStringLiteral("/control/im/connections"), [this](const HttpRequest&) { return connections(); });
    router.add("POST", QStringLiteral("/control/im/drop"), [this](const HttpRequest& request) { return drop(request); });
    router.add("POST", QStringLiteral("/control/im/answering"),
               [this](const HttpRequest& request) { return answering(request); });
    router.add("POST", QStringLiteral("/control/lookup"), [this](const HttpRequest& request) { return pauseLookup(request); });
}

void ImControlService::attach(im::ImServer* im, im::LookupServer* lookup)
{
    m_im = im;
    m_lookup = lookup;
}

HttpResponse ImControlService::connections() const
{
    if (!m_im)
        return notRunning();
    QJsonArray connections;
    for (const auto& info : m_im->connections())
        connections.append(describe(info));
    return jsonReply(QJsonObject{{QStringLiteral("connections"), connections}});
}

HttpResponse ImControlService::drop(const HttpRequest& request)
{
    if (!m_im)
        return notRunning();
    const auto body = jsonObjectBody(request);
    if (!body)
        return errorReply(400, QStringLiteral("request body is not a JSON object"));
    JsonReader reader(*body);
    const quint64 uid = reader.unsignedNumber(QStringLiteral("uid"));
    if (!reader.ok())
        return errorReply(400, reader.problem());
    return jsonReply(QJsonObject{{QStringLiteral("dropped"), m_im->dropUser(uid)}});
}

HttpResponse ImControlService::answering(const HttpRequest& request)
{
    if (!m_im)
        return notRunning();
    const auto body = jsonObjectBody(request);
    if (!body)
        return errorReply(400, QStringLiteral("request body is not a JSON object"));
    JsonReader reader(*body);
    const quint64 command = reader.unsignedNumber(QStringLiteral("command"));
    if (!reader.ok())
        return errorReply(400, reader.problem());
    if (command > 0xFFFF)
        return errorReply(400, QStringLiteral("command must be a command word from 0 to 65535"));
    if (!body->value(QStringLiteral("answer")).isBool())
        return errorReply(400, QStringLiteral("answer must be true or false"));
    m_im->setAnswering(static_cast<quint16>(command), body->value(QStringLiteral("answer")).toBool());
    QJsonArray unanswered;
    for (quint16 each : m_im->unansweredCommands())
        unanswered.append(each);
    return jsonReply(QJsonObject{{QStringLiteral("unanswered"), unanswered}});
}

HttpResponse ImControlService::pauseLookup(const HttpRequest& request)
{
    if (!m_lookup)
        return notRunning();
    const auto body = jsonObjectBody(request);
    if (!body)
        return errorReply(400, QStringLiteral("request body is not a JSON object"));
    if (!body->value(QStringLiteral("paused")).isBool())
        return errorReply(400, QStringLiteral("paused must be true or false"));
    const bool paused = body->value(QStringLiteral("paused")).toBool();
    m_lookup->setPaused(paused);
    return jsonReply(QJsonObject{{QStringLiteral("paused"), paused}});
}

} // namespace devserver::detail
