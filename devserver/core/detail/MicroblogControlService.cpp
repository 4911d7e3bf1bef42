#include "devserver/core/detail/MicroblogControlService.h"

#include "devserver/core/detail/JsonReader.h"
#include "devserver/core/detail/MicroblogRequest.h"
#include "devserver/core/detail/RelationJson.h"
#include "devserver/core/detail/Replies.h"

namespace devserver::detail {

namespace {

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

constexpr quint64 kLongestMicroblogLatencyMs = 60000;
constexpr quint64 kMostMicroblogActs = 1000;
const QStringList kMicroblogActions{QStringLiteral("post"),   QStringLiteral("forward"), QStringLiteral("comment"),
                           QStringLiteral("reply"),  QStringLiteral("praise"),  QStringLiteral("mention")};

HttpResponse modelRefusal(const MicroblogModel::Failure& failure)
{
    return errorReply(failure.status, failure.message);
}

} // namespace

void MicroblogControlService::addRoutes(ServiceRouter& router)
{
    router.add("POST", QStringLiteral("/control/microblog"), [this](const HttpRequest& request) { return switches(request); });
    router.add("POST", QStringLiteral("/control/microblog/act"), [this](const HttpRequest& request) { return act(request); });
    router.add("POST", QStringLiteral("/control/microblog/delete"), [this](const HttpRequest& request) { return remove(request); });
    router.add("POST", QStringLiteral("/control/microblog/glances"), [this](const HttpRequest& request) { return glances(request); });
    router.add("POST", QStringLiteral("/control/microblog/day"), [this](const HttpRequest&) {
        m_home.startNewDay();
        return jsonReply(QJsonObject{{QStringLiteral("newDay"), true}});
    });
}

HttpResponse MicroblogControlService::switches(const HttpRequest& request)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    const quint64 latency = reader.unsignedNumber(QStringLiteral("latencyMs"));
    if (!reader.ok())
        return errorReply(400, reader.problem());
    if (latency > kLongestMicroblogLatencyMs)
        return errorReply(400, QStringLiteral("latencyMs 最多 60000"));
    m_latencyMs = qint64(latency);
    return jsonReply(QJsonObject{{QStringLiteral("latencyMs"), m_latencyMs}});
}

HttpResponse MicroblogControlService::act(const HttpRequest& request)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    const quint64 uid = reader.unsignedNumber(QStringLiteral("uid"));
    const QString action = reader.text(QStringLiteral("action"));
    const quint64 times = reader.optionalUnsigned(QStringLiteral("times")).value_or(1);
    const QString content = reader.optionalText(QStringLiteral("content"), QStringLiteral("测试的微博 [笑脸]"));
    const quint64 tid = reader.optionalUnsigned(QStringLiteral("tid")).value_or(0);
    const quint64 rid = reader.optionalUnsigned(QStringLiteral("rid")).value_or(0);
    const quint64 to = reader.optionalUnsigned(QStringLiteral("to")).value_or(0);
    const bool alsoComment = reader.boolean(QStringLiteral("alsoComment"), false);
    const bool relay = reader.boolean(QStringLiteral("relay"), false);
    if (!reader.ok())
        return errorReply(400, reader.problem());
    if (!kMicroblogActions.contains(action) || times == 0 || times > kMostMicroblogActs)
        return errorReply(400, QStringLiteral("action 应为 %1 之一，times 为 1 到 1000").arg(kMicroblogActions.join(QStringLiteral("、"))));
    if (!m_directory.findUid(uid) || (action == QLatin1String("mention") && !m_directory.findUid(to)))
        return errorReply(404, QStringLiteral("用户不存在"));
    const bool needsTopic = action != QLatin1String("post") && action != QLatin1String("mention");
    if (needsTopic && !m_model.anyTopic(tid))
        return microblogTopicGone();

    QJsonArray ids;
    const qint64 now = microblogNow();
    for (quint64 i = 0; i < times; ++i) {
        MicroblogModel::Outcome<quint64> done;
        if (action == QLatin1String("post")) {
            done = m_model.post(uid, content, {}, now);
        } else if (action == QLatin1String("mention")) {
            done = m_model.post(uid, QStringLiteral("%1 <M %2>@%3</M>").arg(content).arg(to).arg(RelationJson::nickname(m_directory, to)), {}, now);
        } else if (action == QLatin1String("forward")) {
            done = m_model.forward(uid, tid, content, alsoComment, now);
        } else if (action == QLatin1String("comment") || action == QLatin1String("reply")) {
            done = m_model.comment(uid, tid, action == QLatin1String("reply") ? rid : 0, content, relay, now);
        } else {
            if (m_model.hasPraised(uid, tid))
                m_model.withdrawPraise(uid, tid);
            if (const auto failure = m_model.praise(uid, tid, now))
                return modelRefusal(*failure);
            ids.append(qint64(m_model.praisesOf(tid).back().id));
            continue;
        }
        if (!done)
            return modelRefusal(done.failure);
        ids.append(qint64(*done.value));
    }
    return jsonReply(QJsonObject{{QStringLiteral("ids"), ids}});
}

HttpResponse MicroblogControlService::remove(const HttpRequest& request)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    const quint64 tid = reader.unsignedNumber(QStringLiteral("tid"));
    const auto rid = reader.optionalUnsigned(QStringLiteral("rid"));
    if (!reader.ok())
        return errorReply(400, reader.problem());
    const MicroblogTopic* topic = m_model.topic(tid);
    if (!topic)
        return microblogTopicGone();
    if (rid) {
        const MicroblogComment* comment = m_model.comment(*rid);
        if (!comment || comment->tid != tid)
            return errorReply(404, QStringLiteral("rid指定的评论不存在"));
        m_model.deleteComment(comment->uid, tid, *rid);
    } else {
        m_model.deleteTopic(topic->uid, tid);
    }
    return jsonReply(QJsonObject{{QStringLiteral("deleted"), true}});
}

HttpResponse MicroblogControlService::glances(const HttpRequest& request)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    const quint64 tid = reader.unsignedNumber(QStringLiteral("tid"));
    const quint64 glances = reader.unsignedNumber(QStringLiteral("glances"));
    if (!reader.ok())
        return errorReply(400, reader.problem());
    if (!m_model.topic(tid))
        return microblogTopicGone();
    m_model.setGlances(tid, glances);
    return jsonReply(QJsonObject{{QStringLiteral("tid"), qint64(tid)}, {QStringLiteral("glances"), qint64(glances)}});
}

} // namespace devserver::detail
