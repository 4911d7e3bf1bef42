#include "devserver/core/detail/MicroblogTopicService.h"

#include "devserver/core/detail/ClientIdentity.h"
#include "devserver/core/detail/JsonReader.h"
#include "devserver/core/detail/MicroblogRequest.h"
#include "devserver/core/detail/RelationJson.h"
#include "devserver/core/detail/Replies.h"

#include <algorithm>

namespace devserver::detail {

namespace {

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

const QString kSquarePrefix = QStringLiteral("/topic_api/square/");
const QString kTimelinePrefix = QStringLiteral("/topic_api/timeline/");
const QString kUserPrefix = QStringLiteral("/topic_api/user/");
const QString kTopicPrefix = QStringLiteral("/topic_api/topic/");
const QString kForwardsPrefix = QStringLiteral("/topic_api/repolist/");
const QString kSearchPrefix = QStringLiteral("/search_api/topic/");
const QString kTallysPrefix = QStringLiteral("/topic_api/tallys/tids/");
constexpr qsizetype kMostTallys = 100;

} // namespace

void MicroblogTopicService::addRoutes(MicroblogRoutes& routes)
{
    routes.addPrefix("GET", kSquarePrefix, [this](const HttpRequest& request, Session& session) { return list(request, session, Scope::Square); });
    routes.addPrefix("GET", kTimelinePrefix,
                     [this](const HttpRequest& request, Session& session) { return list(request, session, Scope::Timeline); });
    routes.addPrefix("GET", kUserPrefix, [this](const HttpRequest& request, Session& session) { return list(request, session, Scope::User); });
    routes.addPrefix("GET", kTopicPrefix, [this](const HttpRequest& request, Session& session) { return one(request, session); });
    routes.addPrefix("DELETE", kTopicPrefix, [this](const HttpRequest& request, Session& session) { return remove(request, session); });
    routes.add("POST", QStringLiteral("/topic_api/topic"), [this](const HttpRequest& request, Session& session) { return post(request, session); });
    routes.add("POST", QStringLiteral("/topic_api/repost"), [this](const HttpRequest& request, Session& session) { return repost(request, session); });
    routes.addPrefix("GET", kForwardsPrefix, [this](const HttpRequest& request, Session& session) { return forwards(request, session); });
    routes.addPrefix("GET", kSearchPrefix, [this](const HttpRequest& request, Session& session) { return search(request, session); });
    routes.add("POST", QStringLiteral("/topic_api/glances"), [this](const HttpRequest& request, Session&) { return glances(request); });
    routes.addPrefix("GET", kTallysPrefix, [this](const HttpRequest& request, Session& session) { return tallys(request, session); });
}

QJsonObject MicroblogTopicService::topicPage(const std::vector<const MicroblogTopic*>& oldestFirst, const MicroblogPaging& paging,
                                             quint64 asker) const
{
    return QJsonObject{{QStringLiteral("topics"),
                        newestPage(oldestFirst, paging, [](const MicroblogTopic* topic) { return topic->tid; },
                                   [&](const MicroblogTopic* topic) {
                                       return MicroblogWire::entry(topic->tid, QStringLiteral("topic"), m_wire.topic(*topic, asker));
                                   })}};
}

HttpResponse MicroblogTopicService::topicReply(quint64 tid, const Session& session) const
{
    const MicroblogTopic* topic = m_model.topic(tid);
    return topic ? jsonReply(m_wire.topic(*topic, session.uid)) : microblogTopicGone();
}

HttpResponse MicroblogTopicService::list(const HttpRequest& request, const Session& session, Scope scope)
{
    const QString& prefix = scope == Scope::Square ? kSquarePrefix : scope == Scope::Timeline ? kTimelinePrefix : kUserPrefix;
    ForumPath path(request, prefix);
    const quint64 uid = scope == Scope::User ? path.number(QStringLiteral("uid")) : session.uid;
    const MicroblogPaging paging = MicroblogPaging::read(path);
    if (!path.ok())
        return path.refusal();
    if (!m_directory.findUid(uid))
        return errorReply(404, QStringLiteral("用户不存在"));
    std::vector<const MicroblogTopic*> topics = m_model.topics();
    if (scope != Scope::Square) {
        std::erase_if(topics, [&](const MicroblogTopic* topic) {
            return topic->uid != uid && (scope == Scope::User || !m_relations.isFollowing(uid, topic->uid));
        });
    }
    return jsonReply(topicPage(topics, paging, session.uid));
}

HttpResponse MicroblogTopicService::one(const HttpRequest& request, const Session& session)
{
    ForumPath path(request, kTopicPrefix);
    const quint64 tid = path.number(QStringLiteral("tid"));
    if (!path.ok())
        return path.refusal();
    return topicReply(tid, session);
}

HttpResponse MicroblogTopicService::remove(const HttpRequest& request, const Session& session)
{
    ForumPath path(request, kTopicPrefix);
    const quint64 tid = path.number(QStringLiteral("tid"));
    if (!path.ok())
        return path.refusal();
    if (const auto failure = m_model.deleteTopic(session.uid, tid))
        return errorReply(failure->status, failure->message);
    return jsonReply(QJsonObject{{QStringLiteral("msg"), QStringLiteral("删除成功")}});
}

HttpResponse MicroblogTopicService::post(const HttpRequest& request, const Session& session)
{
    MicroblogBody body(request);
    const QString content = body.userText(QStringLiteral("content"));
    const QString category = body.optionalText(QStringLiteral("category"));
    const QString extraId = body.optionalText(QStringLiteral("extra_id"));
    if (!body.ok())
        return body.refusal();
    QList<quint64> pictures;
    if (category == QLatin1String("image")) {
        QStringList ids = extraId.split(QLatin1Char(','));
        if (!ids.isEmpty() && ids.last().isEmpty())
            ids.removeLast(); // the client ends the list with a comma
        for (const QString& text : ids) {
            const auto id = RelationJson::idOf(text);
            if (!id)
                return errorReply(400, QStringLiteral("extra_id 应为以逗号分隔的图片编号"));
            pictures.append(*id);
        }
        if (pictures.isEmpty())
            return errorReply(400, QStringLiteral("图片微博缺少 extra_id"));
    } else if (!category.isEmpty() && category != QLatin1String("text")) {
        return errorReply(400, QStringLiteral("category 只能是 text 或 image"));
    }
    const auto posted = m_model.post(session.uid, content, pictures, microblogNow(), pictures.isEmpty() ? QString() : extraId);
    if (!posted)
        return errorReply(posted.failure.status, posted.failure.message);
    return topicReply(*posted.value, session);
}

HttpResponse MicroblogTopicService::repost(const HttpRequest& request, const Session& session)
{
    MicroblogBody body(request);
    const QString content = body.userText(QStringLiteral("content"));
    const quint64 root = body.id(QStringLiteral("root_tid"));
    const bool alsoComment = body.flag(QStringLiteral("reply_flag"));
    if (!body.ok())
        return body.refusal();
    const auto forwarded = m_model.forward(session.uid, root, content, alsoComment, microblogNow());
    if (!forwarded)
        return errorReply(forwarded.failure.status, forwarded.failure.message);
    return topicReply(*forwarded.value, session);
}

HttpResponse MicroblogTopicService::forwards(const HttpRequest& request, const Session& session)
{
    const auto asked = MicroblogTopicPage::read(request, kForwardsPrefix, m_model);
    if (const auto* refusal = std::get_if<HttpResponse>(&asked))
        return *refusal;
    const auto& [tid, paging] = std::get<MicroblogTopicPage>(asked);
    QJsonObject page = topicPage(m_model.forwardsOf(tid), paging, session.uid);
    page.insert(QStringLiteral("total"), m_model.forwardCount(tid));
    return jsonReply(page);
}

HttpResponse MicroblogTopicService::search(const HttpRequest& request, const Session& session)
{
    ForumPath path(request, kSearchPrefix);
    const QString keyword = path.text(QStringLiteral("keyword")).trimmed();
    const MicroblogPaging paging = MicroblogPaging::read(path);
    if (!path.ok())
        return path.refusal();
    if (keyword.isEmpty())
        return errorReply(400, QStringLiteral("搜索词不能为空"));
    std::vector<const MicroblogTopic*> topics = m_model.topics();
    std::erase_if(topics, [&](const MicroblogTopic* topic) {
        return !topic->content.contains(keyword, Qt::CaseInsensitive) && !topic->article.contains(keyword, Qt::CaseInsensitive);
    });
    return jsonReply(topicPage(topics, paging, session.uid));
}

HttpResponse MicroblogTopicService::glances(const HttpRequest& request)
{
    const auto object = jsonObjectBody(request);
    if (!object)
        return notAnObjectReply();
    const QJsonValue tids = object->value(QStringLiteral("tids"));
    if (!tids.isArray())
        return errorReply(400, QStringLiteral("tids 应为编号的列表"));
    QList<quint64> read;
    for (const QJsonValue& tid : tids.toArray()) {
        const auto id = JsonReader::toUnsigned(tid);
        if (!id)
            return errorReply(400, QStringLiteral("tids 应为编号的列表"));
        read.append(*id);
    }
    for (quint64 tid : read)
        m_model.addGlances(tid, 1);
    return jsonReply(QJsonObject{});
}

HttpResponse MicroblogTopicService::tallys(const HttpRequest& request, const Session& session)
{
    const QStringList texts = request.path().mid(kTallysPrefix.size()).split(QLatin1Char(','));
    if (texts.size() > kMostTallys)
        return errorReply(400, QStringLiteral("一次最多 %1 条").arg(kMostTallys));
    QJsonArray counters;
    for (const QString& text : texts) {
        const auto tid = RelationJson::idOf(text);
        if (!tid)
            return errorReply(400, QStringLiteral("地址应为 /topic_api/tallys/tids/{tid,tid,...}"));
        counters.append(m_wire.counters(*tid, session.uid));
    }
    return jsonReply(counters);
}

} // namespace devserver::detail
