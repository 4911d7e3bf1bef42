#pragma once

#include "devserver/core/detail/Directory.h"
#include "devserver/core/detail/ServiceRouter.h"

#include <QHash>
#include <QSet>

namespace devserver::detail {

// Who follows whom and whose black list holds whom, with a session:
//
// - POST /relation_api/idol/uid/{me}/idol_uid/{id}: the session's user ({me} must be it, else
//   403) follows {id};
// - DELETE /relation_api/idol/idol_uid/{id}: stops following {id};
// - POST /api/blacklist/new and /api/blacklist/remove with the form field "fid": adds the
//   user to the session user's black list or removes it.
//
// Each answers 200 {"msg"}, also when the relation already was as asked (the change is what
// the client wants to be true). An id that is no number, or oneself, is 400 {"msg"}; an
// unknown user 404 {"msg"}.
class RelationService {
public:
    explicit RelationService(const Directory& directory) : m_directory(directory) {}

    void addRoutes(ServiceRouter& router);

private:
    loopback_http::HttpResponse follow(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse unfollow(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse changeBlackList(const loopback_http::HttpRequest& request, const Session& session, bool add);
    // Checks the other user of a relation; the refusal when it cannot be one.
    std::optional<loopback_http::HttpResponse> refuseOther(std::optional<quint64> other, const Session& session) const;

    const Directory& m_directory; // not owned, outlives this
    QHash<quint64, QSet<quint64>> m_following;  // by follower
    QHash<quint64, QSet<quint64>> m_blackLists; // by owner
};

} // namespace devserver::detail
