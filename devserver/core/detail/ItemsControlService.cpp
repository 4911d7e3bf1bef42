#include "devserver/core/detail/ItemsControlService.h"

#include "devserver/core/detail/JsonReader.h"
#include "devserver/core/detail/Replies.h"

namespace devserver::detail {

namespace {

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

constexpr qint64 kLongestLatencyMs = 60000;
constexpr qint64 kMostGranted = 1000000;
constexpr qint64 kLongestExpiryHours = 24 * 3650;
// Ten years either way.
constexpr qint64 kLargestOffsetSeconds = 3650LL * 24 * 3600;

} // namespace

void ItemsControlService::addRoutes(ServiceRouter& router)
{
    router.add("POST", QStringLiteral("/control/items"), [this](const HttpRequest& request) { return switches(request); });
    router.add("POST", QStringLiteral("/control/items/give"), [this](const HttpRequest& request) { return give(request); });
    router.add("POST", QStringLiteral("/control/items/grant"), [this](const HttpRequest& request) { return grant(request); });
    router.add("POST", QStringLiteral("/control/clock"), [this](const HttpRequest& request) { return setClock(request); });
}

HttpResponse ItemsControlService::switches(const HttpRequest& request)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    const qint64 latency = reader.has(QStringLiteral("latencyMs")) ? reader.integer(QStringLiteral("latencyMs")) : m_latencyMs;
    const bool sumAsText = reader.boolean(QStringLiteral("sumAsText"), m_items.switches().sumAsText);
    if (!reader.ok())
        return errorReply(400, reader.problem());
    if (latency < 0 || latency > kLongestLatencyMs)
        return errorReply(400, QStringLiteral("latencyMs 须在 0 到 60000 之间"));
    m_latencyMs = latency;
    m_items.switches().sumAsText = sumAsText;
    return jsonReply(QJsonObject{{QStringLiteral("latencyMs"), m_latencyMs}, {QStringLiteral("sumAsText"), sumAsText}});
}

HttpResponse ItemsControlService::give(const HttpRequest& request)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    const quint64 uid = reader.unsignedNumber(QStringLiteral("uid"));
    if (!reader.ok())
        return errorReply(400, reader.problem());
    if (!m_directory.findUid(uid))
        return errorReply(400, QStringLiteral("没有这个用户"));
    HttpResponse answer = m_items.give(uid, *body);
    // The control's refusals are all 400; the route's own status is in the message.
    if (answer.status() >= 400)
        return errorReply(400, QStringLiteral("赠送被拒绝（%1）").arg(answer.status()));
    return answer;
}

HttpResponse ItemsControlService::grant(const HttpRequest& request)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    const quint64 uid = reader.unsignedNumber(QStringLiteral("uid"));
    const qint64 itemtype = reader.integer(QStringLiteral("itemtype"));
    const qint64 amount = reader.integer(QStringLiteral("amount"));
    const qint64 hours = reader.has(QStringLiteral("hours")) ? reader.integer(QStringLiteral("hours")) : 0;
    if (!reader.ok())
        return errorReply(400, reader.problem());
    if (!m_directory.findUid(uid))
        return errorReply(400, QStringLiteral("没有这个用户"));
    if (!m_model.findType(itemtype))
        return errorReply(400, QStringLiteral("没有这种物品"));
    if (amount < 1 || amount > kMostGranted || hours < 0 || hours > kLongestExpiryHours)
        return errorReply(400, QStringLiteral("amount 或 hours 超出范围"));
    const qint64 delTime = hours == 0 ? 0 : m_clock.micros() + hours * 3600 * items::kMicrosPerSecond;
    m_items.grant(BackpackEntry{0, uid, itemtype, amount, delTime, false, items::kFromSystem, 0}, QStringLiteral("系统发放"));
    return jsonReply(QJsonObject{{QStringLiteral("granted"), amount}});
}

HttpResponse ItemsControlService::setClock(const HttpRequest& request)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    const qint64 offset = reader.integer(QStringLiteral("offsetSeconds"));
    if (!reader.ok())
        return errorReply(400, reader.problem());
    if (offset < -kLargestOffsetSeconds || offset > kLargestOffsetSeconds)
        return errorReply(400, QStringLiteral("offsetSeconds 超出范围"));
    m_clock.setOffsetSeconds(offset);
    return jsonReply(QJsonObject{{QStringLiteral("offsetSeconds"), offset}, {QStringLiteral("now"), m_clock.seconds()}});
}

} // namespace devserver::detail
