#include "devserver/core/detail/RelationControlService.h"

#include "devserver/core/detail/JsonReader.h"
#include "devserver/core/detail/Replies.h"

#include "platform/Clock.h"

namespace devserver::detail {

namespace {

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

constexpr quint64 kLongestRelationLatencyMs = 60000;
constexpr quint64 kMostActors = 5000;
const QStringList kActions{QStringLiteral("follow"), QStringLiteral("unfollow"), QStringLiteral("block"), QStringLiteral("unblock"),
                           QStringLiteral("love"),   QStringLiteral("unlove"),   QStringLiteral("askFriend")};

} // namespace

void RelationControlService::addRoutes(ServiceRouter& router)
{
    router.add("POST", QStringLiteral("/control/relations"), [this](const HttpRequest& request) { return switches(request); });
    router.add("POST", QStringLiteral("/control/relations/act"), [this](const HttpRequest& request) { return act(request); });
    router.add("POST", QStringLiteral("/control/relations/recommend"), [this](const HttpRequest& request) { return recommend(request); });
}

AppMessage RelationControlService::recommendationMessage(int count)
{
    return AppMessage{AppMessage::kXml, 0,
                      AppMessageBody::xml(11, QStringLiteral("1112"), QString(), QStringLiteral("1"), QStringLiteral("FRIEND_RECOMMEND"),
                                          {{QStringLiteral("title"), QStringLiteral("好友推荐")},
                                           {QStringLiteral("summary"), QStringLiteral("有 %1 位同学你可能认识").arg(count)}})};
}

HttpResponse RelationControlService::switches(const HttpRequest& request)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    const auto latency = reader.optionalUnsigned(QStringLiteral("latencyMs"));
    if (!reader.ok())
        return errorReply(400, reader.problem());
    if (latency && *latency > kLongestRelationLatencyMs)
        return errorReply(400, QStringLiteral("latencyMs 最多 60000"));
    if (latency)
        m_latencyMs = qint64(*latency);
    return jsonReply(QJsonObject{{QStringLiteral("latencyMs"), m_latencyMs}});
}

QList<quint64> RelationControlService::firstPeople(int count, quint64 except) const
{
    QList<quint64> uids;
    for (const Person& person : m_directory.people())
        for (const Identity& identity : person.identities)
            if (uids.size() < count && identity.uid != except && identity.type != Identity::Parent)
                uids.append(identity.uid);
    return uids;
}

bool RelationControlService::apply(const QString& action, quint64 actor, quint64 target)
{
    const qint64 now = platform::Clock::shared().nowMSecsSinceEpoch() / 1000;
    if (action == QLatin1String("follow"))
        return m_relations.follow(actor, target, now);
    if (action == QLatin1String("unfollow"))
        return m_relations.unfollow(actor, target, now);
    if (action == QLatin1String("block"))
        return m_relations.block(actor, target);
    if (action == QLatin1String("unblock"))
        return m_relations.unblock(actor, target);
    if (action == QLatin1String("love")) {
        const bool loved = m_relations.lovedBy(actor).contains(target);
        return !loved && m_relations.love(actor, target) == RelationModel::LoveResult::Done;
    }
    if (action == QLatin1String("unlove"))
        return m_relations.withdrawLove(actor, target);
    m_groups.addRequest(target, actor);
    return true;
}

HttpResponse RelationControlService::act(const HttpRequest& request)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    const QString action = reader.text(QStringLiteral("action"));
    const quint64 target = reader.unsignedNumber(QStringLiteral("target"));
    QList<quint64> actors;
    if (reader.has(QStringLiteral("count"))) {
        const quint64 count = reader.unsignedNumber(QStringLiteral("count"));
        if (reader.ok() && (count == 0 || count > kMostActors))
            reader.fail(QStringLiteral("count 应为 1 到 %1").arg(kMostActors));
        actors = firstPeople(int(count), target);
    } else {
        for (const QJsonValue& value : reader.array(QStringLiteral("actors"))) {
            const auto uid = JsonReader::toUnsigned(value);
            if (!uid)
                reader.fail(QStringLiteral("actors 应为用户编号的列表"));
            else
                actors.append(*uid);
        }
    }
    if (reader.ok() && !kActions.contains(action))
        reader.fail(QStringLiteral("action 应为 %1 之一").arg(kActions.join(QStringLiteral(", "))));
    if (reader.ok() && (actors.isEmpty() || actors.contains(target)))
        reader.fail(QStringLiteral("actors 不能为空，也不能含 target"));
    if (!reader.ok())
        return errorReply(400, reader.problem());
    for (quint64 uid : actors + QList<quint64>{target})
        if (!m_directory.findUid(uid))
            return errorReply(404, QStringLiteral("用户 %1 不存在").arg(uid));
    int changed = 0;
    QJsonArray acted;
    for (quint64 actor : actors) {
        changed += apply(action, actor, target) ? 1 : 0;
        acted.append(qint64(actor));
    }
    return jsonReply(QJsonObject{{QStringLiteral("changed"), changed}, {QStringLiteral("actors"), acted}});
}

HttpResponse RelationControlService::recommend(const HttpRequest& request)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    const quint64 uid = reader.unsignedNumber(QStringLiteral("uid"));
    if (!reader.ok())
        return errorReply(400, reader.problem());
    if (!m_directory.findUid(uid))
        return errorReply(404, QStringLiteral("用户不存在"));
    m_messenger.send(uid, recommendationMessage(3));
    return jsonReply(QJsonObject{});
}

} // namespace devserver::detail
