#pragma once

#include "devserver/core/detail/Directory.h"
#include "devserver/core/detail/RelationModel.h"
#include "devserver/core/detail/ServiceRouter.h"

namespace devserver::detail {

// The friend search of the portal's "/api/", with the "Cookie" session:
//
// - GET /api/search/users?keyword=: a job or student number of the unit answers its one
//   person {"uid", "username", "workid", "gender", "email", "duty", "status",
//   "mobilephone"}; any other keyword the people whose name, spelling or number holds it
//   {"total", "data": [{"uid", "name", "workid", "gender", "signature", "sysavatar",
//   "isfollow", "flag"}]} (at most 100); an empty keyword 400 {"err_msg", "err_data", "msg"}.
//
// Not thread-safe: it lives on the backend's state queue.
class FriendSearchService {
public:
    static constexpr int kMostResults = 100;

    FriendSearchService(Directory& directory, const RelationModel& relations) : m_directory(directory), m_relations(relations) {}

    void addRoutes(ServiceRouter& router);

private:
    loopback_http::HttpResponse search(const loopback_http::HttpRequest& request, Session& session);

    Directory& m_directory;   // not owned, outlives this
    const RelationModel& m_relations; // not owned
};

} // namespace devserver::detail
