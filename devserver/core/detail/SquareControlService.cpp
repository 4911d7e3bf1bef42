#include "devserver/core/detail/SquareControlService.h"

#include "devserver/core/detail/JsonReader.h"
#include "devserver/core/detail/Replies.h"

#include <QJsonDocument>

namespace devserver::detail {

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

namespace {

constexpr quint64 kSquareLongestLatencyMs = 60000;

} // namespace

void SquareControlService::addRoutes(ServiceRouter& router)
{
    router.add("POST", QStringLiteral("/control/square"), [this](const HttpRequest& request) { return switches(request); });
    router.add("POST", QStringLiteral("/control/square/decide"), [this](const HttpRequest& request) { return decide(request); });
}

HttpResponse SquareControlService::switches(const HttpRequest& request)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    const auto flag = [&](const QString& key) -> std::optional<bool> {
        if (!reader.has(key))
            return std::nullopt;
        return reader.boolean(key, false);
    };
    const auto campaign = flag(QStringLiteral("campaign"));
    const auto campaignEmpty = flag(QStringLiteral("campaignEmpty"));
    const auto refusalsAs200 = flag(QStringLiteral("refusalsAs200"));
    const auto delay = reader.optionalUnsigned(QStringLiteral("approvalDelayMs"));
    const auto latency = reader.optionalUnsigned(QStringLiteral("latencyMs"));
    if (!reader.ok())
        return errorReply(400, reader.problem());
    if (latency && *latency > kSquareLongestLatencyMs)
        return errorReply(400, QStringLiteral("latencyMs 最多 60000"));
    if (campaign)
        m_model.setCampaignOpen(*campaign);
    if (campaignEmpty)
        m_model.setCampaignEmpty(*campaignEmpty);
    if (refusalsAs200)
        m_model.setRefusalsAs200(*refusalsAs200);
    if (delay)
        m_model.setApprovalDelayMs(qint64(*delay));
    if (latency)
        m_model.setLatencyMs(qint64(*latency));
    return jsonReply(QJsonObject{{QStringLiteral("campaign"), m_model.campaignOpen()},
                                 {QStringLiteral("campaignEmpty"), m_model.campaignEmpty()},
                                 {QStringLiteral("refusalsAs200"), m_model.refusalsAs200()},
                                 {QStringLiteral("approvalDelayMs"), m_model.approvalDelayMs()},
                                 {QStringLiteral("latencyMs"), m_model.latencyMs()}});
}

HttpResponse SquareControlService::decide(const HttpRequest& request)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    const quint64 id = reader.unsignedNumber(QStringLiteral("id"));
    const bool approve = reader.boolean(QStringLiteral("approve"), true);
    const QString info = reader.optionalText(QStringLiteral("info"));
    if (!reader.ok())
        return errorReply(400, reader.problem());
    if (auto refusal = m_life.decide(id, approve, info)) {
        const QJsonObject refused = QJsonDocument::fromJson(refusal->body()).object();
        return jsonReply(QJsonObject{{QStringLiteral("msg"), refused.value(QStringLiteral("err_msg"))},
                                     {QStringLiteral("code"), refused.value(QStringLiteral("error_code"))}},
                         409);
    }
    return jsonReply(QJsonObject{});
}

} // namespace devserver::detail
