#include "devserver/core/detail/FlowBagService.h"

#include "devserver/core/detail/JsonReader.h"
#include "devserver/core/detail/Replies.h"

namespace devserver::detail {

namespace {

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

constexpr int kFlowBagMobileDigits = 11;

HttpResponse flowBagOutcome(int code, const QString& message)
{
    return jsonReply(QJsonObject{{QStringLiteral("code"), code}, {QStringLiteral("msg"), message}});
}

bool isFlowBagMobile(const QString& text)
{
    return text.size() == kFlowBagMobileDigits && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

void FlowBagService::addRoutes(SquareRoutes& routes)
{
    routes.addOpenPrefix("GET", kClaimedPrefix, [this](const HttpRequest& request) { return claimed(request); });
    routes.addOpen("POST", QStringLiteral("/pwlqs/advact/applyWOflowBag"), [this](const HttpRequest& request) { return apply(request); });
}

HttpResponse FlowBagService::claimed(const HttpRequest& request) const
{
    const auto segments = squareSegments(request, kClaimedPrefix);
    quint64 uid = 0;
    quint64 unit = 0;
    if (!segments || segments->size() != 3 || segments->at(1) != QStringLiteral("unitID") || !squareIdInto(segments->at(0), &uid)
        || !squareIdInto(segments->at(2), &unit))
        return errorReply(400, QStringLiteral("须为 judgeGotWOflowBag/用户编号/unitID/学校编号"));
    if (!m_directory.findUid(uid))
        return errorReply(404, QStringLiteral("没有这个用户"));
    return jsonReply(QJsonObject{{QStringLiteral("count"), m_model.hasClaimedFlowBag(uid) ? 1 : 0}});
}

HttpResponse FlowBagService::apply(const HttpRequest& request)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    const quint64 uid = reader.unsignedNumber(QStringLiteral("uuid"));
    const QString mobile = reader.text(QStringLiteral("imei"));
    const quint64 unit = reader.unsignedNumber(QStringLiteral("unitID"));
    if (!reader.ok())
        return errorReply(400, reader.problem());
    if (!isFlowBagMobile(mobile))
        return flowBagOutcome(400, QStringLiteral("手机号码须为 11 位数字"));
    if (!m_directory.findUid(uid))
        return flowBagOutcome(404, QStringLiteral("没有这个用户"));
    if (!m_model.campaignOpen() || unit != m_directory.unit().id)
        return flowBagOutcome(403, QStringLiteral("活动未开放"));
    if (m_model.hasClaimedFlowBag(uid))
        return flowBagOutcome(409, QStringLiteral("您已经领取过了"));
    m_model.claimFlowBag(uid);
    return flowBagOutcome(200, QStringLiteral("领取成功，流量红包将通过短信发送"));
}

} // namespace devserver::detail
