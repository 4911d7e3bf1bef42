#pragma once

#include "devserver/core/detail/Directory.h"
#include "devserver/core/detail/MicroblogHomeService.h"
#include "devserver/core/detail/MicroblogModel.h"
#include "devserver/core/detail/ServiceRouter.h"

namespace devserver::detail {

// The microblog's test controls (plain HTTP, JSON in and out):
//
// - POST /control/microblog {"latencyMs"} (at most 60000): every microblog route answers that
//   much later;
// - POST /control/microblog/act {"uid", "action", "times": 1, ...}: the user acts `times`
//   times at once (at most 1,000), as through the routes, boxes and counts following:
//   "post" {"content"}, "forward" {"tid", "content", "alsoComment"}, "comment" {"tid",
//   "content", "relay"}, "reply" {"tid", "rid", "content"}, "praise" {"tid"} (one given
//   already is withdrawn and given anew, so each counts), "mention" {"to", "content"} (a post
//   mentioning `to`); {"ids": [...]}. Texts here are plain, not percent-encoded;
// - POST /control/microblog/delete {"tid"} or {"tid", "rid"}: deletes as the author;
// - POST /control/microblog/glances {"tid", "glances"}: sets a topic's reads;
// - POST /control/microblog/day {}: a new day for the sign-in.
//
// 400 {"msg"} for a body that does not read, 404 for an unknown user or topic, the routes'
// statuses for what the microblog refuses; nothing changes on a refusal.
class MicroblogControlService {
public:
    MicroblogControlService(const Directory& directory, MicroblogModel& model, MicroblogHomeService& home, qint64& latencyMs)
        : m_directory(directory), m_model(model), m_home(home), m_latencyMs(latencyMs)
    {
    }

    void addRoutes(ServiceRouter& router);

private:
    loopback_http::HttpResponse switches(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse act(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse remove(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse glances(const loopback_http::HttpRequest& request);

    const Directory& m_directory; // not owned, outlives this
    MicroblogModel& m_model;      // not owned
    MicroblogHomeService& m_home; // not owned
    qint64& m_latencyMs;          // not owned
};

} // namespace devserver::detail
