#pragma once

#include "devserver/core/detail/Directory.h"
#include "devserver/core/detail/RelationModel.h"
#include "devserver/core/detail/RelationRoutes.h"

#include <functional>

namespace devserver::detail {

// Secret love on the office platform's "portal" host, with the "Cookie" session; every reply
// is {"code", "msg", "result"} with the HTTP status equal to "code":
//
// - POST /api/secretlove/addlover, /dellover {"loveruid"}: marks or withdraws (403 at the
//   quota or for oneself, 404 for an unknown user);
// - POST /api/secretlove/myloverinfo: result {"quota", "info": [{"uid", "nickname"}]};
// - POST /api/secretlove/lovemeinfo: result {"total"};
// - POST /api/secretlove/rank {"history", "deptid", "gender", "count", "rank_min",
//   "rank_max"}: result {"data": [{"uid", "rank", "total"}]}, people by their lovers, within
//   a department (0: all) and a gender (0: both), now or (history 1) all time; "rank_max" 0
//   or none sets no last rank;
// - POST /api/secretlove/rankad: {"code": 200, "msg": "", "data": [the four most loved uids]},
//   "data" at the top, where the photo wall reads it.
class SecretLoveService {
public:
    SecretLoveService(const Directory& directory, RelationModel& model) : m_directory(directory), m_model(model) {}

    void addRoutes(RelationRoutes& router);

private:
    loopback_http::HttpResponse change(const loopback_http::HttpRequest& request, const Session& session, bool add);
    loopback_http::HttpResponse myLovers(const Session& session) const;
    loopback_http::HttpResponse loversOfMe(const Session& session) const;
    loopback_http::HttpResponse rank(const loopback_http::HttpRequest& request) const;
    loopback_http::HttpResponse rankEntrance() const;
    // Loved uids by their lovers, most first (ties by uid), among those `keep` accepts.
    QList<std::pair<quint64, int>> ranking(bool history, const std::function<bool(const Person&, const Identity&)>& keep) const;

    const Directory& m_directory; // not owned, outlives this
    RelationModel& m_model;       // not owned
};

} // namespace devserver::detail
