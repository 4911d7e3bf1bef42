#pragma once

#include "devserver/core/detail/ForumModel.h"
#include "devserver/core/detail/ForumRoutes.h"

#include <QJsonObject>

#include <variant>

namespace devserver::detail {

// Praise ("p"), trample ("c") and favourite ("f") of posts, floors, comments and news items:
//
// - POST uia_api_posts {atype, post_type, post_id, from_string?, dim?} and DELETE
//   uia_api_posts_del/atype/A/post_type/T/post_id/I: {oid, from_uid, to_uid, from_string,
//   post_time}; a second one, or withdrawing one not there, is a business error. A praise
//   fills the author's praise box.
// - GET praise_api_list/post_type/T/post_id/I[/max_ts/X]/size/S: {total, count, max_ts,
//   min_ts, users: [{user_info, timestamp}]}, newest first.
// - GET posts_uia/post_type/T/post_id/I1,I2,...: [{oid, p, c, f, r: {num, done}}] for the
//   ids of that type that exist ("r": the answers, "done": whether the user answered).
// - GET favorite_api_list/otype/{t,n}/page/P/size/S: {total, count, data}: the user's
//   favourite posts ("t") or news items ("n"), newest favourite first.
//
// Not thread-safe: it lives on the backend's state queue.
class ForumInteractionService {
public:
    explicit ForumInteractionService(ForumModel& model) : m_model(model) {}

    void addRoutes(ForumRoutes& routes);

    // Adds (or withdraws) one interaction as the user; the record or the refusal.
    std::variant<QJsonObject, loopback_http::HttpResponse> interact(quint64 uid, const QString& atype, int postType,
                                                                    quint64 postId, const QString& from, bool add);

private:
    loopback_http::HttpResponse create(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse withdraw(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse praiseList(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse counts(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse favourites(const loopback_http::HttpRequest& request, const Session& session);

    ForumModel& m_model; // not owned, outlives this
};

} // namespace devserver::detail
