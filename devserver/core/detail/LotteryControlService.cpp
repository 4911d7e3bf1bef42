#include "devserver/core/detail/LotteryControlService.h"

#include "devserver/core/detail/JsonReader.h"
#include "devserver/core/detail/Replies.h"

namespace devserver::detail {

namespace {

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

constexpr qint64 kLongestLotteryLatencyMs = 60000;

} // namespace

void LotteryControlService::addRoutes(ServiceRouter& router)
{
    router.add("POST", QStringLiteral("/control/lottery"), [this](const HttpRequest& request) { return switches(request); });
}

HttpResponse LotteryControlService::switches(const HttpRequest& request)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    const qint64 latency = reader.has(QStringLiteral("latencyMs")) ? reader.integer(QStringLiteral("latencyMs")) : m_lottery.latencyMs();
    const std::optional<qint64> next =
        reader.has(QStringLiteral("next")) ? std::optional<qint64>(reader.integer(QStringLiteral("next"))) : std::nullopt;
    const bool newTurn = reader.boolean(QStringLiteral("newTurn"), false);
    if (!reader.ok())
        return errorReply(400, reader.problem());
    if (latency < 0 || latency > kLongestLotteryLatencyMs)
        return errorReply(400, QStringLiteral("latencyMs 须在 0 到 60000 之间"));
    if (next && !m_model.category(*next))
        return errorReply(400, QStringLiteral("没有这个奖项"));
    m_lottery.latencyMs() = latency;
    if (next)
        m_model.fixNext(*next);
    if (newTurn)
        m_model.newTurn();
    return jsonReply(QJsonObject{{QStringLiteral("turnid"), m_model.turn()}, {QStringLiteral("latencyMs"), latency}});
}

} // namespace devserver::detail
