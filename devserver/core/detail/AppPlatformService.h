#pragma once

#include "devserver/core/detail/AppMessageBoard.h"
#include "devserver/core/detail/AppPlatform.h"
#include "devserver/core/detail/ServiceRouter.h"

#include <QUrl>

namespace devserver::detail {

// The application platform's REST ("main", cookie session, 401 {"msg"} without; bad
// parameters 400 {"msg"}):
//
// - GET app/unitmenu?type=3g&cfg=1: the unit's listed applications, hidden ones (negative
//   "display") included as the platform hands them out; app/typemenu: [{typename, typecode}];
//   app/info?appid&code&cfg=1: {menus: [the application]} or {menus: []} for one it does not
//   know; app/isperm?appid&code: {perm}; app/ver?appid&product&type=xml: {url} of the separate
//   application's manifest (404 for no such application); app/msgcounturl?appid&code (codes
//   joined by ","): {url} of the count URL, with "{SID}" and "{UID}" for the client to fill
//   in ("" for an application it does not know).
// - GET app/msgcount?appid&code&sid&uid (the count URL): {code: count} of the user's
//   unacknowledged application messages, read from the acknowledgement board; "sid" must be a
//   live session of "uid" (401, 403).
// - GET app/menuicon?appid&size=f64|f32[&unit_id][&code], app/typeicon?code&size: drawn PNGs
//   (64 or 32 pixels; id 0 needs "unit_id", the unit's icon).
// - GET api/unit_menus[?time]: {time, data}: the school home page first ("display" 0, or as
//   the control sets it); GET /schoolhome?unitid&uid&sid: its page, with the "onAlbumOpen" and
//   "onWebViewClose" buttons of the script bridge; GET /webapp/...: each web application's
//   small page.
// - GET /photo?id&start&count&thumb&sid&app&appcode&apitype&unitid (the album; "sid" in the
//   query): {total, data: {"0": {...}}}, 204 for an empty range; GET /album/picture?id&sid:
//   the picture (a JPEG) for a live "sid".
//
// Every app/... route answers after the fixed latency that /control/platform sets (0: none).
//
// Not thread-safe: it lives on the backend's state queue.
class AppPlatformService {
public:
    static constexpr quint64 kLongestLatencyMs = 60000;

    AppPlatformService(AppPlatform& platform, SessionStore& sessions, const AppMessageBoard& board, quint32 unitId)
        : m_platform(platform), m_sessions(sessions), m_board(board), m_unitId(unitId)
    {
    }

    void addRoutes(ServiceRouter& router);
    // POST /control/platform {"display", "latencyMs" (at most 60,000)}, each optional: the
    // school home page's "display" in api/unit_menus and the app/... routes' fixed latency;
    // answers both.
    void addControlRoutes(ServiceRouter& router);
    void setBaseUrl(const QUrl& baseUrl) { m_base = baseUrl.toString(QUrl::StripTrailingSlash); }

    // A separate application's manifest, and the address that installs it.
    QString manifestUrl(const PlatformApp& app) const;
    QString releaseUrl(const PlatformApp& app) const;

    static QJsonObject menuEntry(const PlatformApp& app, const QString& base);

private:
    // The reply held back by the application routes' latency.
    loopback_http::HttpResponse delayed(loopback_http::HttpResponse response) const;
    loopback_http::HttpResponse switches(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse unitMenu() const;
    loopback_http::HttpResponse typeMenu() const;
    loopback_http::HttpResponse info(const loopback_http::HttpRequest& request) const;
    loopback_http::HttpResponse isPerm(const loopback_http::HttpRequest& request) const;
    loopback_http::HttpResponse version(const loopback_http::HttpRequest& request) const;
    loopback_http::HttpResponse countUrl(const loopback_http::HttpRequest& request) const;
    loopback_http::HttpResponse counts(const loopback_http::HttpRequest& request) const;
    loopback_http::HttpResponse menuIcon(const loopback_http::HttpRequest& request) const;
    loopback_http::HttpResponse typeIcon(const loopback_http::HttpRequest& request) const;
    loopback_http::HttpResponse unitMenus(const loopback_http::HttpRequest& request) const;
    loopback_http::HttpResponse homePage(const loopback_http::HttpRequest& request) const;
    loopback_http::HttpResponse webApp(const loopback_http::HttpRequest& request) const;
    loopback_http::HttpResponse album(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse albumPicture(const loopback_http::HttpRequest& request);

    AppPlatform& m_platform;  // not owned, outlives this
    SessionStore& m_sessions; // not owned
    const AppMessageBoard& m_board; // not owned; thread-safe
    quint32 m_unitId;
    QString m_base;
    qint64 m_latencyMs = 0;
};

} // namespace devserver::detail
