#pragma once

#include "devserver/core/detail/Directory.h"
#include "devserver/core/detail/JsonReader.h"
#include "devserver/core/detail/PointsModel.h"
#include "devserver/core/detail/PointsService.h"
#include "devserver/core/detail/ServerClock.h"
#include "devserver/core/detail/ServiceRouter.h"
#include "devserver/core/detail/TasksService.h"

#include <variant>

namespace devserver::detail {

// The points and task controls (plain HTTP on the control port; refusals 400 {"msg"}):
// - POST /control/points {"latencyMs"?, "tasksLatencyMs"?}: the latency of the points routes
//   (with the points pages) and of the task routes.
// - POST /control/points/set {"uid", "totalexp", "totalmoney"?}: a user's totals, as they are
//   (no level-up ticket).
// - POST /control/points/signin {"uid"}: that user signs in as the route does; the route's answer.
// - POST /control/tasks/finish {"uid", "itemcode"}: the acts that finish the user's day's task of
//   that code: {"finished": how many tasks it finished}; 400 when no such task is listed.
class PointsControlService {
public:
    PointsControlService(const Directory& directory, PointsModel& points, PointsService& pointsRest, TasksService& tasks,
                         const ServerClock& clock)
        : m_directory(directory), m_points(points), m_pointsRest(pointsRest), m_tasks(tasks), m_clock(clock)
    {
    }

    void addRoutes(ServiceRouter& router);

private:
    loopback_http::HttpResponse latencies(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse setPoints(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse signIn(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse finishTask(const loopback_http::HttpRequest& request);
    // The "uid" of a control's body that names a user, or the refusal.
    std::variant<quint64, loopback_http::HttpResponse> user(JsonReader& reader) const;

    const Directory& m_directory; // not owned, outlives this
    PointsModel& m_points;        // not owned
    PointsService& m_pointsRest;  // not owned
    TasksService& m_tasks;        // not owned
    const ServerClock& m_clock;   // not owned
};

} // namespace devserver::detail
