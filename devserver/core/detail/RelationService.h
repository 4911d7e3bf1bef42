#pragma once

#include "devserver/core/detail/Directory.h"
#include "devserver/core/detail/RelationModel.h"
#include "devserver/core/detail/RelationRoutes.h"
#include "devserver/core/detail/SessionStore.h"

#include <QJsonArray>

#include <variant>

namespace devserver::detail {

// The relation service (identity: ClientIdentity::relationHeaders) over the relation store:
//
// - GET /relation_api/idols/uid/{u}/page/{p}/page_size/{n} and .../fans/...: a known user's
//   follows (newest first, with "ts") or fans, pages counted from 1;
// - GET /relation_api/idols_change/uid/{u}/ts/{t}/page/{p}/page_size/{n}: the changes of the
//   user's follows strictly after t seconds, oldest first;
// - POST /relation_api/idol/uid/{me}/idol_uid/{id}, DELETE /relation_api/idol/idol_uid/{id}:
//   follow ({me} must be the session's user, else 403) and unfollow, also with the "Cookie"
//   session of older clients;
// - POST /relation_api/idol_batch/idol_uid_str/{a,b,...}: follows them all;
// - GET /relation_api/status/other_uid/{u}: {"status": 0 none, 1 the asker follows u, 2 u
//   follows the asker, 3 both};
// - GET /relation_api/recommend_s, /recommend and /friend_mining: people to follow.
//
// The black list, on the office platform's "friend" host:
// - GET /api/blacklist/list?pos&size (the "PHPSESSID" session's list, pos a page from 0);
// - POST /api/blacklist/new, /remove ("Cookie" session, form or JSON "fid") and /check.
//
// Changes answer 200 also when the relation already was as asked. An id that is no number,
// or oneself, is 400 {"msg"}; an unknown user 404 {"msg"}; nothing changes on a refusal.
class RelationService {
public:
    RelationService(const Directory& directory, SessionStore& sessions, RelationModel& model)
        : m_directory(directory), m_sessions(sessions), m_model(model)
    {
    }

    void addRoutes(RelationRoutes& router);

private:
    loopback_http::HttpResponse followPage(const loopback_http::HttpRequest& request, const Session& session, bool fans);
    loopback_http::HttpResponse changes(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse follow(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse unfollow(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse followMany(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse status(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse recommend(const Session& session, bool firstRun);
    loopback_http::HttpResponse friendMining(const Session& session);
    loopback_http::HttpResponse blackListPage(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse changeBlackList(const loopback_http::HttpRequest& request, const Session& session, bool add);
    loopback_http::HttpResponse checkBlackList(const loopback_http::HttpRequest& request, const Session& session);

    // Checks the other user of a relation; the refusal when it cannot be one.
    std::optional<loopback_http::HttpResponse> refuseOther(std::optional<quint64> other, const Session& session) const;
    // The other user a form or JSON body names as "fid", or the refusal.
    std::variant<quint64, loopback_http::HttpResponse> readOther(const loopback_http::HttpRequest& request, const Session& session) const;
    // The entry of a follow or fans list as `asker` sees it.
    QJsonObject listEntry(quint64 uid, quint64 asker) const;
    // People the user may follow: not the user, not followed, not blocked, classmates first.
    QList<quint64> candidates(quint64 uid) const;

    const Directory& m_directory; // not owned, outlives this
    SessionStore& m_sessions;     // not owned
    RelationModel& m_model;       // not owned
};

} // namespace devserver::detail
