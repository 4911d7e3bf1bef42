#pragma once

#include "devserver/core/detail/ForumModel.h"
#include "devserver/core/detail/ForumRoutes.h"

namespace devserver::detail {

// The forum's feeds, each {total, count, posts} newest first unless said otherwise:
//
// - posts_hots[/ghost_v/G]/page/P/size/S/replys/N: the hot posts by heat as ranked under a
//   ghost version (the newest without one; 105010011 for one no longer kept), with "ghost_v"
//   and "latest_v";
// - posts_rss/size/S[/active_lt/X or /active_gt/X]/replys/N: the posts of the teams the user
//   follows and the communities the user joined, by activity: {posts: [{active, post}],
//   min_active, max_active}; the first page marks them read for posts_nums;
// - posts_my, posts_my_reply (the user's floors and comments: {posts, type "c" a floor or "r"
//   a comment, my_posts, my_reply}), posts_great (choice posts) .../page/P/size/S;
// - posts_city/page/P/size/S/city/C, posts_community_hot/id/C/page/P/size/S (by heat);
// - posts_nums: {total}: subscribed posts newer than the user last read.
//
// Not thread-safe: it lives on the backend's state queue.
class ForumFeedService {
public:
    explicit ForumFeedService(ForumModel& model) : m_model(model) {}

    void addRoutes(ForumRoutes& routes);

private:
    loopback_http::HttpResponse hots(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse rss(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse pagedPosts(const loopback_http::HttpRequest& request, const Session& session,
                                           const QString& name);
    loopback_http::HttpResponse myReplies(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse newPosts(const Session& session);

    ForumModel& m_model; // not owned, outlives this
};

} // namespace devserver::detail
