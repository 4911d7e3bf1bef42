#pragma once

#include "devserver/core/detail/MicroblogModel.h"
#include "devserver/core/detail/MicroblogRoutes.h"
#include "devserver/core/detail/MicroblogWire.h"

namespace devserver::detail {

// Comments and praise of the microblog's topics (identity: MicroblogRoutes):
//
// - GET /reply_api/replylist/tid/T/page_size/N[/id_max/I]: {"replylist": [{"id", "reply"}],
//   "total"}, newest first;
// - POST /reply_api/reply/tid/T {"content", "reflag", "relay"} and /reply_api/comment/tid/T/rid/R
//   (also "without_mention"): the new comment ("relay" 1 also forwards the topic);
// - DELETE /reply_api/reply/tid/T/rid/R: by the comment's author or the topic's;
// - POST and DELETE /praise_api/praise/tid/T: 409 praised already, 404 nothing to withdraw;
// - GET /praise_api/praisors/tid/T/...: {"praisors": [{"id", "user"}], "total"}.
//
// A comment of a deleted topic is 400 "对不起,由于原始微博已删除,不能评论"; an empty content
// 400 "content is empty"; an unknown topic 404.
class MicroblogReplyService {
public:
    MicroblogReplyService(MicroblogModel& model, const MicroblogWire& wire) : m_model(model), m_wire(wire) {}

    void addRoutes(MicroblogRoutes& routes);

private:
    loopback_http::HttpResponse comments(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse comment(const loopback_http::HttpRequest& request, const Session& session, bool toComment);
    loopback_http::HttpResponse remove(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse praise(const loopback_http::HttpRequest& request, const Session& session, bool add);
    loopback_http::HttpResponse praisers(const loopback_http::HttpRequest& request);

    MicroblogModel& m_model;     // not owned, outlives this
    const MicroblogWire& m_wire; // not owned
};

} // namespace devserver::detail
