#pragma once

#include "devserver/core/detail/Directory.h"
#include "devserver/core/detail/PointsModel.h"
#include "devserver/core/detail/ServerClock.h"
#include "devserver/core/detail/ServiceRouter.h"

namespace devserver::detail {

// The task service of the office host, with the session "Cookie" (else 401), answering HTTP 200
// {"code": 200, "msg", ...}; a request that does not read is HTTP 400 {"err_msg", "err_data"}:
// - GET /ajax/tasks: the day's tasks with "condition_n" of "condition_m" acts, "process" (the
//   percent done), the level ("level", "exp", "exp_up"), "range" and "reward" texts and the
//   unclaimed sums "exp_rec", "money_rec".
// - GET /ajax/tasks/finish: {"level", "summary", "range": the percent of the unit behind the
//   asker, "ranges": up to six classmates [{"id", "name"}]}.
// - GET /ajax/tasks/personal: {"process", "summary"}.
// - GET /ajax/tasks/reward: {"exp", "money"} claimed today.
// - POST /ajax/tasks/edit {"itemid", "isnew": 0}: the task is seen; {"exp": 0, "money": 0}.
//
// Not thread-safe: it lives on the backend's state queue.
class TasksService {
public:
    TasksService(const Directory& directory, PointsModel& points, const ServerClock& clock)
        : m_directory(directory), m_points(points), m_clock(clock)
    {
    }

    void addRoutes(ServiceRouter& router);
    qint64& latencyMs() { return m_latencyMs; }
    void setBaseUrl(const QString& baseUrl) { m_baseUrl = baseUrl; }

private:
    // The day's tasks of the user, and how many of them are done.
    struct Day {
        std::vector<const PointsTask*> tasks;
        int done = 0;
        int percent() const { return tasks.empty() ? 0 : done * 100 / int(tasks.size()); }
    };

    Day today(quint64 uid);
    loopback_http::HttpResponse list(const Session& session);
    loopback_http::HttpResponse flaunt(const Session& session);
    loopback_http::HttpResponse personal(const Session& session);
    loopback_http::HttpResponse reward(const Session& session) const;
    loopback_http::HttpResponse edit(const loopback_http::HttpRequest& request, const Session& session);
    // The share of the unit's people with less experience than the user, in percent.
    int exceeded(quint64 uid) const;

    const Directory& m_directory; // not owned, outlives this
    PointsModel& m_points;        // not owned
    const ServerClock& m_clock;   // not owned
    qint64 m_latencyMs = 0;
    QString m_baseUrl;
};

} // namespace devserver::detail
