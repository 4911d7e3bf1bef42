#pragma once

#include "devserver/core/detail/SessionStore.h"
#include "devserver/core/detail/SquareModel.h"
#include "devserver/core/detail/SquareRoutes.h"

namespace devserver::detail {

class CommunityLifeService;

// Community avatars in blocks, and their downloads.
//
// A block is a multipart POST to life/api/communities/{cid}/avatar (community 0, a create
// form's picture: life/api/community/request/avatars) with the fields "ticket" (empty on the
// first block), "md5" (the last block only), "filesize", "photo", "flag" (1: more follow) and
// "offset", then the file part "photo" holding the same bytes. Each block but the last is
// answered 200 {"code": 200, "ticket", "msg", "post_max_size"}; the last, whose bytes complete
// the file and whose MD5 (32 lower-case hex digits) is the file's, 201 {"code": 201, "fkey"}.
// A wrong ticket, offset or size, copies that differ, a bad or wrong MD5, no picture: 400 with
// "error_code", the upload left as it was. A community's avatar is replaced by its
// creator or a manager.
//
// GET life/api/communities/{cid}/avatar/{fkey} and life/api/community/request/avatars/{fkey}
// need no session: the JPEG, or 404. GET life/api/communities/{cid} (with the session) is the
// community's detail.
//
// Not thread-safe: it lives on the backend's state queue.
class CommunityAvatarService {
public:
    CommunityAvatarService(SquareModel& model, SessionStore& sessions, CommunityLifeService& life)
        : m_model(model), m_sessions(sessions), m_life(life)
    {
    }

    void addRoutes(SquareRoutes& routes);

private:
    loopback_http::HttpResponse upload(const loopback_http::HttpRequest& request, const Session& session, quint64 cid);
    loopback_http::HttpResponse communitiesGet(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse download(const QString& fkey, quint64 cid) const;

    SquareModel& m_model;        // not owned, outlives this
    SessionStore& m_sessions;    // not owned
    CommunityLifeService& m_life; // not owned
};

} // namespace devserver::detail
