#pragma once

#include "devserver/core/detail/Directory.h"
#include "devserver/core/detail/GroupBook.h"
#include "devserver/core/detail/ServiceRouter.h"

namespace devserver::detail {

// The group and discussion REST calls beside the two records (GroupRecordService), all with a
// session, on the main site. GET parameters come in the query, POST ones as a JSON object in
// the body (a null member counts as missing); failures are {"msg"}: 400 bad input, 404 an
// unknown group or user, 403 a group or discussion the session's user is not in.
//
// - POST /group/create {gname, introduction, joinperm (0 to 2), category (1 to 3)}: 201 {gid};
//   406 when the user owns GroupBook::kMaxOwnedGroups personal groups.
// - GET /group/list?start=&size= (100, at most 100): {total, data}: the user's personal groups.
// - GET /group/deptgroups, /group/classgroups: {groups}: the user's department groups (with
//   the unit-wide group) and class groups; 404 when there are none.
// - GET /group/search?gid= or ?key=, &start=&size= (20, at most 100): {groups}: the group of
//   that id, or the groups whose name, spellings or id hold the key; 404 when the page is empty.
// - GET /group/members?gid=&start=&size= (200, at most 200): {total, data} for members.
// - GET /group/memberinfos?gid=&uid=: a JSON array of the member's record, empty for no member.
// - GET /discussion/list: {groups}; GET /discussion/memberlist?gid=: {members: [{uid, username}]}.
// - POST /discussion/create {gname, uid: [...]} (the creator last): 201 {gid}.
// - POST /discussion/add {gid, uid: [...]}: 200 {gid}; 409 past GroupBook::kMaxDiscussionMembers.
// - POST /discussion/quit {gid, uid: [...]}: 200 {gid}; a member takes out itself, the owner
//   anyone; the owner leaving passes the discussion on, the last member leaving ends it.
class GroupRestService {
public:
    GroupRestService(const Directory& directory, GroupBook& groups) : m_directory(directory), m_groups(groups) {}

    void addRoutes(ServiceRouter& router);

private:
    using HttpRequest = loopback_http::HttpRequest;
    using HttpResponse = loopback_http::HttpResponse;

    HttpResponse createGroup(const HttpRequest& request, const Session& session);
    HttpResponse groupList(const HttpRequest& request, const Session& session) const;
    HttpResponse kindList(const Session& session, bool department) const;
    HttpResponse search(const HttpRequest& request) const;
    HttpResponse members(const HttpRequest& request, const Session& session) const;
    HttpResponse memberInfos(const HttpRequest& request, const Session& session) const;
    HttpResponse discussionList(const Session& session) const;
    HttpResponse discussionMembers(const HttpRequest& request, const Session& session) const;
    HttpResponse createDiscussion(const HttpRequest& request, const Session& session);
    HttpResponse addToDiscussion(const HttpRequest& request, const Session& session);
    HttpResponse quitDiscussion(const HttpRequest& request, const Session& session);

    // The group (or, with `discussion`, the discussion) named by "gid" in the query, of which
    // the session's user is a member; else the refusal.
    const Group* memberGroup(const HttpRequest& request, const Session& session, bool discussion,
                             HttpResponse* refusal) const;
    // The discussion and users a POST body names by "gid" and "uid", of which the session's
    // user is a member; else the refusal.
    Group* bodyDiscussion(const HttpRequest& request, const Session& session, QList<quint64>* uids,
                          HttpResponse* refusal);

    const Directory& m_directory; // not owned, outlives this
    GroupBook& m_groups;          // not owned, outlives this
};

} // namespace devserver::detail
