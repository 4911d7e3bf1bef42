#pragma once

#include "devserver/core/detail/Directory.h"
#include "devserver/core/detail/MarketModel.h"
#include "devserver/core/detail/ServerClock.h"
#include "devserver/core/detail/ServiceRouter.h"
#include "devserver/core/detail/SessionStore.h"

#include <QJsonObject>

namespace devserver::detail {

// The second-hand market ("SECONDARY_API_URL"): every route needs a live "sid" in the query
// (the two lists the "Cookie" session of the same user too), else 401 {"msg"}; refusals are
// non-2xx {"msg"}; times are seconds with a fraction.
// - GET /deal/lists (unitid, pagesize, uptime, uid, status; downtime, longitude, latitude and
//   scope are read by nobody): {"data": deals of the asker's unit, newest first, strictly older
//   than a non-zero "uptime"}; "status" 0 those on sale (of the seller "uid" names, or of all
//   for 0), 255 the asker's own in every status ("uid" must be the asker, else 403).
// - GET /deal/personal (pagesize, uptime): {"total", "success": those done, "data": the
//   asker's deals in every status}.
// - GET /deal/item/{id}: the deal; unknown 404.
// - POST /deal/create {"uid": the asker, "title", "price", "description"?, "image": [{"imgid":
//   a photo the asker uploaded}], "location"?}: {"deal_id"}.
// - POST /deal/update/{id} {"title"?, "price"?, "description"?, "image"?, "status"?: 0} and
//   /deal/done/{id} {"status": 1 done or 2 withdrawn, "remark"?}: the seller's alone (403);
//   a closed deal 409.
// - POST /photo/upload/ (w, h, filename, filesize; the raw JPEG as body): {"imgid"};
//   "filesize" other than the body's 400, larger than 2 MB 413, no JPEG 415.
// - GET /photo/get/ (imgid; "sid" live or absent, a dead one 401): the JPEG; unknown 404.
//
// Not thread-safe: it lives on the backend's state queue.
class MarketService {
public:
    static inline const QString kPhotoPath = QStringLiteral("/photo/get/");
    static constexpr qint64 kLargestPhotoBytes = 2 * 1024 * 1024;

    MarketService(const Directory& directory, SessionStore& sessions, MarketModel& model, const ServerClock& clock)
        : m_directory(directory), m_sessions(sessions), m_model(model), m_clock(clock)
    {
    }

    // Where the photos are reached, without a trailing "/".
    void setBaseUrl(const QString& baseUrl) { m_baseUrl = baseUrl; }
    void addRoutes(ServiceRouter& router);
    qint64& latencyMs() { return m_latencyMs; }

    // A deal put up by `seller` with a create's body, as the route and the control ask it.
    loopback_http::HttpResponse create(quint64 seller, const QJsonObject& body);
    QJsonObject deal(const MarketDeal& deal) const;

private:
    loopback_http::HttpResponse list(const loopback_http::HttpRequest& request, const Session& session) const;
    loopback_http::HttpResponse personal(const loopback_http::HttpRequest& request, const Session& session) const;
    loopback_http::HttpResponse item(const loopback_http::HttpRequest& request) const;
    loopback_http::HttpResponse update(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse done(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse upload(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse photo(const loopback_http::HttpRequest& request);

    QJsonArray page(const std::vector<const MarketDeal*>& deals) const;
    // The photo a create or update names in "image": 400 none or malformed, 403 another's.
    std::variant<quint64, loopback_http::HttpResponse> photoOf(quint64 seller, const QJsonValue& image) const;

    const Directory& m_directory; // not owned, outlives this
    SessionStore& m_sessions;     // not owned
    MarketModel& m_model;         // not owned
    const ServerClock& m_clock;   // not owned
    QString m_baseUrl;
    qint64 m_latencyMs = 0;
};

} // namespace devserver::detail
