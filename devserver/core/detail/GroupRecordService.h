#pragma once

#include "devserver/core/detail/Directory.h"
#include "devserver/core/detail/ServiceRouter.h"

namespace devserver::detail {

// The records of the seeded groups and discussions, both with a session:
//
// - GET /group/info?gid=: the group's record ("gid", "creatorid", "category", "level",
//   "membernum", "updatetime", "gname", "notice", "introduction", "joinperm", "viewperm",
//   "videotype", "isservice", "project", "club", "spell1", "spell2"); anyone may read it, as
//   the find-group screen does for groups it has not joined.
// - GET /discussion/info?gid=: the discussion's record ("gid", "gname", "user_count",
//   "create_time", "notice", "spell1", "spell2"), for its members only (403 otherwise).
//
// A gid that is no number is 400 {"msg"}, an unknown one 404 {"msg"}.
class GroupRecordService {
public:
    explicit GroupRecordService(const Directory& directory) : m_directory(directory) {}

    void addRoutes(ServiceRouter& router);

private:
    loopback_http::HttpResponse groupInfo(const loopback_http::HttpRequest& request) const;
    loopback_http::HttpResponse discussionInfo(const loopback_http::HttpRequest& request, const Session& session) const;
    // The group or discussion the request's "gid" names; else the refusal.
    const Group* requestedGroup(const loopback_http::HttpRequest& request, bool discussion,
                                loopback_http::HttpResponse* refusal) const;

    const Directory& m_directory; // not owned, outlives this
};

} // namespace devserver::detail
