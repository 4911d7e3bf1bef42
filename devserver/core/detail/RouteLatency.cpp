#include "devserver/core/detail/RouteLatency.h"

#include "devserver/core/detail/JsonReader.h"
#include "devserver/core/detail/Replies.h"

namespace devserver::detail {

loopback_http::HttpResponse setRouteLatency(const loopback_http::HttpRequest& request, qint64& latencyMs)
{
    constexpr qint64 kLongestRouteLatencyMs = 60000;
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    const qint64 latency = reader.integer(QStringLiteral("latencyMs"));
    if (!reader.ok())
        return errorReply(400, reader.problem());
    if (latency < 0 || latency > kLongestRouteLatencyMs)
        return errorReply(400, QStringLiteral("latencyMs 须在 0 到 60000 之间"));
    latencyMs = latency;
    return jsonReply(QJsonObject{{QStringLiteral("latencyMs"), latency}});
}

} // namespace devserver::detail
