#pragma once

#include "devserver/core/detail/ForumModel.h"
#include "devserver/core/detail/ForumRoutes.h"

#include <functional>

namespace devserver::detail {

class ForumWire;

// The user's three message boxes and their unread counters:
//
// - notify_counter: {mention, praise, reply, latest_u}: what is unread, and the box that
//   changed last ("praise", "reply", "mention"; empty before anything reached the user);
// - notify_comment/page/P/size/S: the floors and comments answering the user's posts, floors
//   and comments: {total, count, list: [{to_post_info, post_info (a floor), reply_info (a
//   comment), user_info}]};
// - notify_praise[/max_ts/X]/size/S: {total, count, max_ts, min_ts, list: [{post_info,
//   reply_info (a praised comment), user_info, from_string, post_time}]};
// - notify_at/page/P/size/S: {total, count, list: [{type "t" (a post or floor) or "r" (a
//   comment), post_id, post_info, reply_info, scope, user_info}]}.
//
// Newest first; entries whose item was deleted since are left out. Reading a box's first page
// (page 1, or the praise box without "max_ts") zeroes its counter.
//
// Not thread-safe: it lives on the backend's state queue.
class ForumBoxService {
public:
    explicit ForumBoxService(ForumModel& model) : m_model(model) {}

    void addRoutes(ForumRoutes& routes);

private:
    loopback_http::HttpResponse counter(const Session& session);
    loopback_http::HttpResponse replies(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse praises(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse mentions(const loopback_http::HttpRequest& request, const Session& session);
    // A box paged by "page" and "size" after `route` (notify_comment, notify_at): the first page
    // zeroes its `unread` counter; `record` writes each entry of the page.
    loopback_http::HttpResponse pagedBox(const loopback_http::HttpRequest& request, const Session& session,
                                         const QString& route, std::vector<ForumBoxEntry> ForumBoxes::*entries,
                                         quint64 ForumBoxes::*unread,
                                         const std::function<QJsonObject(const ForumBoxEntry&, const ForumWire&)>& record);
    // The entries whose items still exist, newest first.
    std::vector<ForumBoxEntry> live(const std::vector<ForumBoxEntry>& entries);

    ForumModel& m_model; // not owned, outlives this
};

} // namespace devserver::detail
