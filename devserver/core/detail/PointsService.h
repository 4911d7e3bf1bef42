#pragma once

#include "devserver/core/detail/Directory.h"
#include "devserver/core/detail/ItemsModel.h"
#include "devserver/core/detail/ItemsService.h"
#include "devserver/core/detail/PointsModel.h"
#include "devserver/core/detail/ServerClock.h"
#include "devserver/core/detail/ServiceRouter.h"

#include <QJsonObject>

namespace devserver::detail {

// The points service of the office host, with the session "Cookie" (else 401), answering HTTP
// 200 {"code", "msg", ...} (a request that does not read: HTTP 400 {"code": 400, "msg"});
// times in seconds, on the server's day:
// - POST /ajax/sign/usersign: the day's first sign-in {"code": 200} grants 10 experience, 5
//   money and 2 flowers ("totalexp", "totalmoney", "totalflower" carry the grant), later ones
//   {"code": 201} with the same record; "levelup" 1 when the grant crossed a level, which also
//   grants one draw ticket (10000) told by 1064/"4515"; "fullsignstatus", "fullsignpercent".
// - POST /ajax/sign/gettodaystatus: {"status": 1 when signed in today, else 0}.
// - POST /ajax/sign/getsignlist {"signmonth": "yyyy-MM"}: {"unitid", "uid", "signdata"}.
// - GET /ajax/score/info (uid?: anyone's, else the asker's): {"score": {"uid", "signstatus",
//   "lotterychance": the tickets held, "totalexp", "totalmoney", "updatetime", "levelinfo"}}.
// - GET /ajax/score/getitemlist: {"items"}, the ways to earn points with their day's status.
// - GET /ajax/score/getactionlist: {"action"}: the points waiting (status 0) and claimed
//   today (1).
// - POST /ajax/score/receivescore {"itemcode", "actionid"?}: {"exp", "money", "levelup",
//   "receivetime", ...}; nothing to claim {"code": 403, "msg"}.
//
// Not thread-safe: it lives on the backend's state queue.
class PointsService {
public:
    static inline const QString kTodayStatusPath = QStringLiteral("/ajax/sign/gettodaystatus");
    // What a sign-in grants.
    static constexpr qint64 kSignInExp = 10;
    static constexpr qint64 kSignInMoney = 5;
    static constexpr qint64 kSignInFlowers = 2;

    PointsService(const Directory& directory, PointsModel& points, ItemsModel& items, ItemsService& itemsRest,
                  const ServerClock& clock)
        : m_directory(directory), m_points(points), m_items(items), m_itemsRest(itemsRest), m_clock(clock)
    {
    }

    void addRoutes(ServiceRouter& router);
    qint64& latencyMs() { return m_latencyMs; }
    // Links of the item list that sit on the office host ("/morePoint/vote") become absolute.
    void setBaseUrl(const QString& baseUrl) { m_baseUrl = baseUrl; }

    // The user's sign-in for today, as the route and the control ask it.
    QJsonObject signIn(quint64 uid);
    // Adds points; a level crossed grants a draw ticket. Answers whether it was.
    bool grant(quint64 uid, qint64 exp, qint64 money);

private:
    loopback_http::HttpResponse todayStatus(const loopback_http::HttpRequest& request, const Session& session) const;
    loopback_http::HttpResponse monthList(const loopback_http::HttpRequest& request, const Session& session) const;
    loopback_http::HttpResponse info(const loopback_http::HttpRequest& request, const Session& session) const;
    loopback_http::HttpResponse itemList(const Session& session);
    loopback_http::HttpResponse actionList(const Session& session) const;
    loopback_http::HttpResponse receive(const loopback_http::HttpRequest& request, const Session& session);
    QJsonObject signInJson(quint64 uid, const SignInRecord& record) const;

    const Directory& m_directory; // not owned, outlives this
    PointsModel& m_points;        // not owned
    ItemsModel& m_items;          // not owned
    ItemsService& m_itemsRest;    // not owned
    const ServerClock& m_clock;   // not owned
    qint64 m_latencyMs = 0;
    QString m_baseUrl;
};

} // namespace devserver::detail
