#pragma once

#include "devserver/core/detail/PointsModel.h"
#include "devserver/core/detail/ServerClock.h"
#include "devserver/core/detail/ServiceRouter.h"

namespace devserver::detail {

// The office host's points pages, which the client opens in its web view (UTF-8 HTML):
// - GET /morePoint/vote: the campus vote, a form that POSTs "option" (1 to 3) back with the
//   session "Cookie"; a vote completes the day's VOTE task and answers a page that links to
//   "<host>/morePoint/receivePoint". Both pages link to "<host>/morePoint/returnBack".
// - GET /morePoint/activity: the page of a task kind without a screen of its own.
// - GET /morePoint/returnBack, /morePoint/receivePoint: the signals the client intercepts; they
//   answer a page, and the control's counts show whether one was ever loaded.
//
// Not thread-safe: it lives on the backend's state queue.
class PointsPages {
public:
    static inline const QString kVotePath = QStringLiteral("/morePoint/vote");
    static inline const QString kActivityPath = QStringLiteral("/morePoint/activity");
    static inline const QString kReturnBackPath = QStringLiteral("/morePoint/returnBack");
    static inline const QString kReceivePointPath = QStringLiteral("/morePoint/receivePoint");

    PointsPages(PointsModel& points, const ServerClock& clock) : m_points(points), m_clock(clock) {}

    void addRoutes(ServiceRouter& router, const qint64& latencyMs);
    void setBaseUrl(const QString& baseUrl) { m_baseUrl = baseUrl; }

private:
    loopback_http::HttpResponse vote(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse page(const QString& title, const QString& content) const;

    PointsModel& m_points;      // not owned, outlives this
    const ServerClock& m_clock; // not owned
    QString m_baseUrl;
};

} // namespace devserver::detail
