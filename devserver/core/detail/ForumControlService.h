#pragma once

#include "devserver/core/detail/ForumInteractionService.h"
#include "devserver/core/detail/ForumModel.h"
#include "devserver/core/detail/ForumPostService.h"
#include "devserver/core/detail/ForumTeamService.h"
#include "devserver/core/detail/ServiceRouter.h"

namespace devserver::detail {

// The forum's test controls (plain HTTP on the control port; 400 {"msg"} for a body that does
// not read, 404 for an unknown user, 409 {"msg", "code"} for what the forum refuses):
//
// - POST /control/forum/act {"uid", "action", "times"}: the user publishes ("publish":
//   "region_type", "region_id", "article", "at_uids"), adds a floor ("floor": "post_id",
//   "article"), comments ("comment": "region_type" 256 or 512, "region_id", "content",
//   "to_rid"), mentions ("mention": "to", "region_type", "region_id") or praises ("praise":
//   "post_type" and "post_id", or "to": the newest items of that user), `times` times at once
//   (a praise already given is withdrawn and given anew, so each counts); {"ids": [...]}.
// - POST /control/forum/rerank {"heat": {id: heat}, "teamHeat": {id: heat}}: new hot lists
//   (the newest three are kept); {"ghost_v", "team_ghost_v"}.
// - POST /control/forum/team {"id", "approve": bool, "info"} decides a pending team;
//   {"approvalDelayMs"} sets the backend's own approval delay (0 holds new teams).
// - POST /control/forum/delete {"post_type", "post_id"}: deletes as the owner.
// - POST /control/forum/latency {"group", "ms"}: a fixed latency for a route group ("boxes",
//   "posts", "lists", "feeds", "search", "interactions", "teams", or "all").
//
// Not thread-safe: it lives on the backend's state queue.
class ForumControlService {
public:
    ForumControlService(ForumModel& model, ForumPostService& posts, ForumInteractionService& interactions,
                        ForumTeamService& teams)
        : m_model(model), m_posts(posts), m_interactions(interactions), m_teams(teams)
    {
    }

    void addRoutes(ServiceRouter& router);

private:
    loopback_http::HttpResponse act(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse rerank(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse team(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse remove(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse latency(const loopback_http::HttpRequest& request);

    ForumModel& m_model; // not owned, outlives this
    ForumPostService& m_posts;
    ForumInteractionService& m_interactions;
    ForumTeamService& m_teams;
};

} // namespace devserver::detail
