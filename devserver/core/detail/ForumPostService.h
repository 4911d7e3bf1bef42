#pragma once

#include "devserver/core/detail/ForumModel.h"
#include "devserver/core/detail/ForumRoutes.h"

#include <QJsonObject>

#include <variant>

namespace devserver::detail {

// Posts, floors and comments of the forum, and the news items: publishing, deleting, one
// record's detail and the region lists.
//
// - POST posts_post: a post (post_type 2, region 8 or 16), a floor (7, region 128 and the
//   post) or a comment (8, region 256 and the floor, or 512 and the news item); answers the
//   new post or floor record, or the comment record. A floor fills the post author's reply
//   box, a comment the box of the floor's author (or of the comment it answers, "to_rid"),
//   and "at_uids" the mention boxes.
// - DELETE posts_delete/post_type/{2,7,8}/post_id/I: by the author, the author of the post it
//   answers, or the creator or a manager of the post's scope; answers the removed record.
// - GET posts_detail/post_type/{2,7,3,5,6}/post_id/I: one record (a glance).
// - GET posts_list/region_type/R/...: the lists of a team or community (8, 16), of a post's
//   floors (128), of a floor's or news item's comments (256, 512), of the news home (1) and
//   of a topic (32); newest first, paged by "max_ts" (strictly older) or by page.
//
// Not thread-safe: it lives on the backend's state queue.
class ForumPostService {
public:
    explicit ForumPostService(ForumModel& model) : m_model(model) {}

    void addRoutes(ForumRoutes& routes);

    // Publishes the body as the user; the new item or the refusal (400 or a business error).
    std::variant<ForumItem*, loopback_http::HttpResponse> publish(quint64 uid, const QJsonObject& body);
    // Removes the item of that kind as the user (`asOwner`: whoever the user is); the removed
    // record or the refusal.
    std::variant<QJsonObject, loopback_http::HttpResponse> remove(quint64 uid, int kind, quint64 id, bool asOwner = false);

private:
    loopback_http::HttpResponse publishRoute(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse deleteRoute(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse detailRoute(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse listRoute(const loopback_http::HttpRequest& request, const Session& session);
    // Fills the boxes a new floor or comment and its mentions reach.
    void notify(const ForumItem& item);

    ForumModel& m_model; // not owned, outlives this
};

} // namespace devserver::detail
