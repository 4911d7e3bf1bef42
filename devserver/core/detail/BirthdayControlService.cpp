#include "devserver/core/detail/BirthdayControlService.h"

#include "devserver/core/detail/JsonReader.h"
#include "devserver/core/detail/Replies.h"
#include "devserver/core/detail/RouteLatency.h"

namespace devserver::detail {

namespace {

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

} // namespace

void BirthdayControlService::addRoutes(ServiceRouter& router)
{
    router.add("POST", QStringLiteral("/control/birthdays"), [this](const HttpRequest& request) { return setRouteLatency(request, m_birthdays.latencyMs()); });
    router.add("POST", QStringLiteral("/control/birthdays/wish"), [this](const HttpRequest& request) { return wish(request); });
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
