#pragma once

#include "devserver/core/detail/Directory.h"
#include "devserver/core/detail/FriendGroups.h"
#include "devserver/core/detail/RelationModel.h"
#include "devserver/core/detail/RelationRoutes.h"

#include <variant>

namespace devserver::detail {

// The friend service of the office platform, with the "Cookie" session; ids are JSON numbers:
//
// main host:
// - GET /friend/list: {"data": [{"tagid", "tagname"}]}, group 0 "我的好友" first;
// - GET /friend/listmember?pos&size&getfollow=1: {"total", "tags": {"friends": [the profile
//   with "tagid" and "uid"]}}, memberships from offset "pos";
// - POST /friend/add {"tagtitle"}: {"tagid"}, 409 for a taken name;
// - POST /friend/modi {"tagname", "tagid"} (409 for a taken name), /friend/del {"tagid"}
//   (its friends go to group 0);
// - POST /friend/friendapply {"fid": uid, "note"}: asks to become a friend; {"fid": [ids],
//   "flag": "auto"}: follows them and files them into group 0 at once;
// - POST /friend/friendagree {"fid", "tagid"}: files a friend whose request waits (404 none);
// - POST /friend/followadd {"fid", "note", "tagid"}: follows and files; /friend/followdel
//   {"fid"}: removes every membership of the friend;
// portal host:
// - POST /friend/api/friend/tagops [{"op": "u", "tagid", "tagname"} | {"op": "d", "tagid"}]:
//   applies them in order, or none (407 for a taken name, 404 for an unknown group);
// - POST /friend/api/friend/move {"tagid", "fid"}: moves the friend into that group.
//
// Refusals are {"msg"}: 400 for a malformed body, 404 for an unknown user or group.
class FriendGroupService {
public:
    FriendGroupService(const Directory& directory, FriendGroups& groups, RelationModel& relations)
        : m_directory(directory), m_groups(groups), m_relations(relations)
    {
    }

    void addRoutes(RelationRoutes& router);

private:
    loopback_http::HttpResponse list(const Session& session) const;
    loopback_http::HttpResponse members(const loopback_http::HttpRequest& request, const Session& session) const;
    loopback_http::HttpResponse add(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse rename(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse remove(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse apply(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse agree(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse followAdd(const loopback_http::HttpRequest& request, const Session& session);
    void followAndFile(quint64 owner, quint64 uid, quint32 tagid);
    loopback_http::HttpResponse followDel(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse tagOperations(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse move(const loopback_http::HttpRequest& request, const Session& session);

    // The refusal of a friend who cannot be one (oneself: 400, unknown: 404).
    std::optional<loopback_http::HttpResponse> refuseFriend(quint64 uid, const Session& session) const;
    // The friend ("fid") and, when asked, the session user's group ("tagid") a body names, or
    // the refusal (400 malformed, 404 unknown user or group).
    struct Target {
        quint64 uid = 0;
        quint32 tagid = 0;
    };
    std::variant<Target, loopback_http::HttpResponse> readTarget(const loopback_http::HttpRequest& request, const Session& session,
                                                                 bool withGroup) const;

    const Directory& m_directory; // not owned, outlives this
    FriendGroups& m_groups;       // not owned
    RelationModel& m_relations;   // not owned
};

} // namespace devserver::detail
