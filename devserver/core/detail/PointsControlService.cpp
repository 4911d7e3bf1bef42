#include "devserver/core/detail/PointsControlService.h"

#include "devserver/core/detail/Replies.h"

#include <algorithm>

namespace devserver::detail {

namespace {

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

constexpr qint64 kLongestLatencyMs = 60000;
constexpr qint64 kMostPoints = 1000000000;

} // namespace

void PointsControlService::addRoutes(ServiceRouter& router)
{
    router.add("POST", QStringLiteral("/control/points"), [this](const HttpRequest& request) { return latencies(request); });
    router.add("POST", QStringLiteral("/control/points/set"), [this](const HttpRequest& request) { return setPoints(request); });
    router.add("POST", QStringLiteral("/control/points/signin"), [this](const HttpRequest& request) { return signIn(request); });
    router.add("POST", QStringLiteral("/control/tasks/finish"), [this](const HttpRequest& request) { return finishTask(request); });
}

HttpResponse PointsControlService::latencies(const HttpRequest& request)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    qint64& points = m_pointsRest.latencyMs();
    qint64& tasks = m_tasks.latencyMs();
    const qint64 pointsLatency = reader.has(QStringLiteral("latencyMs")) ? reader.integer(QStringLiteral("latencyMs")) : points;
    const qint64 tasksLatency = reader.has(QStringLiteral("tasksLatencyMs")) ? reader.integer(QStringLiteral("tasksLatencyMs")) : tasks;
    if (!reader.ok())
        return errorReply(400, reader.problem());
    if (std::min(pointsLatency, tasksLatency) < 0 || std::max(pointsLatency, tasksLatency) > kLongestLatencyMs)
        return errorReply(400, QStringLiteral("latencyMs 须在 0 到 60000 之间"));
    points = pointsLatency;
    tasks = tasksLatency;
    return jsonReply(QJsonObject{{QStringLiteral("latencyMs"), points}, {QStringLiteral("tasksLatencyMs"), tasks}});
}

std::variant<quint64, HttpResponse> PointsControlService::user(JsonReader& reader) const
{
    const quint64 uid = reader.unsignedNumber(QStringLiteral("uid"));
    if (!reader.ok())
        return errorReply(400, reader.problem());
    if (!m_directory.findUid(uid))
        return errorReply(400, QStringLiteral("没有这个用户"));
    return uid;
}

HttpResponse PointsControlService::setPoints(const HttpRequest& request)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    const qint64 exp = reader.integer(QStringLiteral("totalexp"));
    const qint64 money = reader.has(QStringLiteral("totalmoney")) ? reader.integer(QStringLiteral("totalmoney")) : 0;
    const auto uid = user(reader);
    if (const auto* refused = std::get_if<HttpResponse>(&uid))
        return *refused;
    if (exp < 0 || money < 0 || exp > kMostPoints || money > kMostPoints)
        return errorReply(400, QStringLiteral("totalexp 或 totalmoney 超出范围"));
    m_points.setPoints(std::get<quint64>(uid), exp, money);
    return jsonReply(QJsonObject{{QStringLiteral("totalexp"), exp}, {QStringLiteral("totalmoney"), money},
                                 {QStringLiteral("level"), points::levelOf(exp)}});
}

HttpResponse PointsControlService::signIn(const HttpRequest& request)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    const auto uid = user(reader);
    if (const auto* refused = std::get_if<HttpResponse>(&uid))
        return *refused;
    return jsonReply(m_pointsRest.signIn(std::get<quint64>(uid)));
}

HttpResponse PointsControlService::finishTask(const HttpRequest& request)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    const QString itemcode = reader.text(QStringLiteral("itemcode"));
    const auto uid = user(reader);
    if (const auto* refused = std::get_if<HttpResponse>(&uid))
        return *refused;
    const quint64 who = std::get<quint64>(uid);
    const qint64 now = m_clock.seconds();
    qint64 needed = 0;
    for (const PointsTask* task : m_points.tasks(who, now)) {
        if (task->itemcode == itemcode)
            needed = std::max(needed, task->conditionM);
    }
    if (needed == 0)
        return errorReply(400, QStringLiteral("没有这个任务"));
    const QDate today = m_clock.now().date();
    const qint64 acts = needed - m_points.progress(who, itemcode, today);
    const auto finished = acts > 0 ? m_points.act(who, itemcode, acts, now) : std::vector<PointsTask>();
    return jsonReply(QJsonObject{{QStringLiteral("finished"), qint64(finished.size())}});
}

} // namespace devserver::detail
