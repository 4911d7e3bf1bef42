#include "devserver/core/detail/BirthdayControlService.h"

#include "devserver/core/detail/JsonReader.h"
#include "devserver/core/detail/Replies.h"

namespace devserver::detail {

namespace {

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

constexpr qint64 kLongestBirthdayLatencyMs = 60000;

} // namespace

void BirthdayControlService::addRoutes(ServiceRouter& router)
{
    router.add("POST", QStringLiteral("/control/birthdays"), [this](const HttpRequest& request) { return switches(request); });
    router.add("POST", QStringLiteral("/control/birthdays/wish"), [this](const HttpRequest& request) { return wish(request); });
}

HttpResponse BirthdayControlService::switches(const HttpRequest& request)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    const qint64 latency = reader.integer(QStringLiteral("latencyMs"));
    if (!reader.ok())
        return errorReply(400, reader.problem());
    if (latency < 0 || latency > kLongestBirthdayLatencyMs)
        return errorReply(400, QStringLiteral("latencyMs 须在 0 到 60000 之间"));
    m_birthdays.latencyMs() = latency;
    return jsonReply(QJsonObject{{QStringLiteral("latencyMs"), latency}});
}

HttpResponse BirthdayControlService::wish(const HttpRequest& request)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    const quint64 uid = reader.unsignedNumber(QStringLiteral("uid"));
    const quint64 tuid = reader.unsignedNumber(QStringLiteral("tuid"));
    if (!reader.ok())
        return errorReply(400, reader.problem());
    if (!m_directory.findUid(uid))
        return errorReply(400, QStringLiteral("没有这个用户"));
    return jsonReply(m_birthdays.wish(uid, tuid));
}

} // namespace devserver::detail
