#pragma once

#include "devserver/core/detail/ForumModel.h"
#include "devserver/core/detail/ForumRoutes.h"

namespace devserver::detail {

// Teams, their categories and tags. Pages by "page" and "size" in the query answer
// {total, list}. Only approved teams are listed, searched or detailed.
//
// - get_team_tags, get_team_category; team_kinds?category; team_following (the teams the
//   user follows), team_my (those the user created or manages); team_lists?status (0
//   pending, 1 approved, 2 refused); team_followers?id; team_info?id=5,9 ({succ_count,
//   succ_list, fail_count, fail_list}); team_hots[/ghost_v/G]/page/P/size/S (by heat under a
//   ghost version, as the hot posts).
// - team_create: a new team waits for an administrator's team_approval?id&approval_action
//   (1 or -1)&approval_info, or for the backend's own approval after a delay (2 s; 0 holds
//   it). A name is taken when a team sharing a category has it ("该类型群名称已被使用").
// - team_modify by its creator or managers: a null member keeps its value, "avatar" 0 removes
//   the picture, an empty name is refused. team_follow {id, follow_action 1 or 0}; the creator
//   cannot leave.
// - Tags and categories are written by the forum's administrators: POST add_team_tags,
//   add_team_category; PUT modi_team_tags, modi_team_category; DELETE del_team_tags?id,
//   del_team_category?id (the teams lose them).
//
// Not thread-safe: it lives on the backend's state queue.
class ForumTeamService {
public:
    explicit ForumTeamService(ForumModel& model) : m_model(model) {}

    void addRoutes(ForumRoutes& routes);

    // Approves (or refuses) a pending team; a refusal when it is not pending.
    std::optional<loopback_http::HttpResponse> decide(quint64 teamId, bool approve, const QString& info);

private:
    loopback_http::HttpResponse tags(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse categories(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse teamsOfCategory(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse teamsOfUser(const loopback_http::HttpRequest& request, const Session& session, bool managed);
    loopback_http::HttpResponse teamsByStatus(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse followers(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse details(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse hots(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse approval(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse create(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse modify(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse follow(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse writeTag(const loopback_http::HttpRequest& request, const Session& session, bool add);
    loopback_http::HttpResponse writeCategory(const loopback_http::HttpRequest& request, const Session& session, bool add);
    loopback_http::HttpResponse deleteTagOrCategory(const loopback_http::HttpRequest& request, const Session& session,
                                                    bool tag);

    // Whether another team than `except` sharing a category with `categories` has the name.
    bool nameTaken(const QString& name, const QList<quint64>& categories, quint64 except) const;

    ForumModel& m_model; // not owned, outlives this
};

} // namespace devserver::detail
