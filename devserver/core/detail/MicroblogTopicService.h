#pragma once

#include "devserver/core/detail/Directory.h"
#include "devserver/core/detail/MicroblogModel.h"
#include "devserver/core/detail/MicroblogRequest.h"
#include "devserver/core/detail/MicroblogRoutes.h"
#include "devserver/core/detail/MicroblogWire.h"
#include "devserver/core/detail/RelationModel.h"

namespace devserver::detail {

// The microblog's topics (identity: MicroblogRoutes):
//
// - GET /topic_api/square/page_size/N[/id_max/I]: every topic of the unit; .../timeline/...:
//   the asker's and those of the people he follows (the relation store, so a follow changes
//   it at once); /topic_api/user/uid/U/...: one user's. {"topics": [{"id", "topic"}]}, newest
//   first;
// - GET and DELETE /topic_api/topic/tid/T: one topic; deleted by its author only (403);
// - POST topic_api/topic {"content", "category", "extra_id"} and topic_api/repost {"content",
//   "root_tid", "reply_flag"}: the new topic;
// - GET /topic_api/repolist/tid/T/...: a topic's forwards, {"topics", "total"};
// - GET /search_api/topic/keyword/K/...: the topics whose text holds the keyword;
// - POST /topic_api/glances {"tids": [...]}: one read per id (repeats count);
// - GET /topic_api/tallys/tids/a,b: a JSON array of each topic's counters, in the order asked.
//
// User text arrives percent-encoded and is decoded once. An unknown or deleted topic is 404
// "tid指定的微博不存在"; malformed paths and bodies 400 {"msg"}, changing nothing.
class MicroblogTopicService {
public:
    MicroblogTopicService(const Directory& directory, const RelationModel& relations, MicroblogModel& model,
                          const MicroblogWire& wire)
        : m_directory(directory), m_relations(relations), m_model(model), m_wire(wire)
    {
    }

    void addRoutes(MicroblogRoutes& routes);

private:
    enum class Scope { Square, Timeline, User };

    loopback_http::HttpResponse list(const loopback_http::HttpRequest& request, const Session& session, Scope scope);
    loopback_http::HttpResponse one(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse remove(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse post(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse repost(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse forwards(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse search(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse glances(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse tallys(const loopback_http::HttpRequest& request, const Session& session);

    loopback_http::HttpResponse topicReply(quint64 tid, const Session& session) const;
    QJsonObject topicPage(const std::vector<const MicroblogTopic*>& oldestFirst, const MicroblogPaging& paging,
                          quint64 asker) const;

    const Directory& m_directory;       // not owned, outlives this
    const RelationModel& m_relations;   // not owned
    MicroblogModel& m_model;            // not owned
    const MicroblogWire& m_wire;        // not owned
};

} // namespace devserver::detail
