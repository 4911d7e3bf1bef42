#pragma once

#include "devserver/core/detail/Directory.h"
#include "devserver/core/detail/FriendFiling.h"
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

    FriendSearchService(Directory& directory, FriendFiling& friends) : m_directory(directory), m_friends(friends) {}

    void addRoutes(ServiceRouter& router);

private:
    loopback_http::HttpResponse search(const loopback_http::HttpRequest& request, Session& session);

    Directory& m_directory;   // not owned, outlives this
    FriendFiling& m_friends;  // not owned
};

} // namespace devserver::detail
