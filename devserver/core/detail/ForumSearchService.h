#pragma once

#include "devserver/core/detail/ForumModel.h"
#include "devserver/core/detail/ForumRoutes.h"

namespace devserver::detail {

// The forum's three searches, ignoring case:
//
// - posts_search/keyword/K/page/P/size/S, and posts_search?keyword&page&size (the keyword
//   escaped twice there): the posts whose title or text holds the keyword, newest first:
//   {total, count, posts: [{id, match_text (the text around the first match), post}]};
// - team_search/keyword/K/page/P/size/S: the approved teams whose name or intro holds it:
//   {total, list};
// - team_search?keyword: the complex search, {teamtotal, team, communitytotal, community,
//   posttotal, post}, with the first few of each kind.
//
// A path's keyword segment is decoded after the path is split, so "%2F" stays inside it.
//
// Not thread-safe: it lives on the backend's state queue.
class ForumSearchService {
public:
    static constexpr int kComplexFirst = 3;

    explicit ForumSearchService(ForumModel& model) : m_model(model) {}

    void addRoutes(ForumRoutes& routes);

private:
    loopback_http::HttpResponse postsByPath(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse postsByQuery(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse postsPage(const QString& keyword, quint64 page, quint64 size, const Session& session);
    loopback_http::HttpResponse teams(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse complex(const loopback_http::HttpRequest& request, const Session& session);

    std::vector<const ForumItem*> matchingPosts(const QString& keyword) const;
    std::vector<const ForumTeam*> matchingTeams(const QString& keyword) const;

    ForumModel& m_model; // not owned, outlives this
};

} // namespace devserver::detail
