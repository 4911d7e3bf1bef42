#include "devserver/core/detail/ForumControlService.h"

#include "devserver/core/detail/ForumRoutes.h"
#include "devserver/core/detail/JsonReader.h"
#include "devserver/core/detail/Replies.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace devserver::detail {

using namespace forum;
using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

namespace {

constexpr quint64 kMostTimes = 1000;
constexpr quint64 kLongestLatencyMs = 60000;

// A forum refusal (a business error or a 400) as the controls answer it.
HttpResponse controlRefusal(const HttpResponse& refusal)
{
    if (refusal.status() != 200)
        return refusal;
    HttpResponse conflict = refusal;
    conflict.setStatus(409);
    return conflict;
}

} // namespace

void ForumControlService::addRoutes(ServiceRouter& router)
{
    router.add("POST", QStringLiteral("/control/forum/act"), [this](const HttpRequest& request) { return act(request); });
    router.add("POST", QStringLiteral("/control/forum/rerank"), [this](const HttpRequest& request) { return rerank(request); });
    router.add("POST", QStringLiteral("/control/forum/team"), [this](const HttpRequest& request) { return team(request); });
    router.add("POST", QStringLiteral("/control/forum/delete"), [this](const HttpRequest& request) { return remove(request); });
    router.add("POST", QStringLiteral("/control/forum/latency"), [this](const HttpRequest& request) { return latency(request); });
}

HttpResponse ForumControlService::act(const HttpRequest& request)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    const quint64 uid = reader.unsignedNumber(QStringLiteral("uid"));
    const QString action = reader.text(QStringLiteral("action"));
    const quint64 times = reader.optionalUnsigned(QStringLiteral("times")).value_or(1);
    const auto to = reader.optionalUnsigned(QStringLiteral("to"));
    if (!reader.ok())
        return errorReply(400, reader.problem());
    if (times == 0 || times > kMostTimes)
        return errorReply(400, QStringLiteral("times 应在 1 到 1000 之间"));
    if (!m_model.knowsUser(uid) || (to && !m_model.knowsUser(*to)))
        return errorReply(404, QStringLiteral("没有这个用户"));

    QJsonArray ids;
    if (action == QLatin1String("praise")) {
        std::vector<std::pair<int, quint64>> targets;
        if (to) {
            std::vector<const ForumItem*> theirs;
            for (const auto& [id, item] : m_model.items())
                if (item.author == *to && (item.kind == kPost || item.kind == kFloor || item.kind == kComment))
                    theirs.push_back(&item);
            std::sort(theirs.begin(), theirs.end(), [](const ForumItem* a, const ForumItem* b) { return a->time > b->time; });
            for (const ForumItem* item : theirs)
                targets.emplace_back(item->kind, item->id);
        } else {
            const auto postType = JsonReader::toUnsigned(body->value(QStringLiteral("post_type")));
            const auto postId = JsonReader::toUnsigned(body->value(QStringLiteral("post_id")));
            if (!postType || !postId || *postType > 1000)
                return errorReply(400, QStringLiteral("需要 to，或 post_type 和 post_id"));
            targets.emplace_back(int(*postType), *postId);
        }
        if (targets.empty())
            return errorReply(409, QStringLiteral("这个用户没有可赞的内容"));
        for (quint64 n = 0; n < times; ++n) {
            const auto& [kind, id] = targets.at(n % targets.size());
            const ForumItem* item = m_model.findKind(id, kind);
            if (item && item->praisers.count(uid))
                m_interactions.interact(uid, QStringLiteral("p"), kind, id, {}, false);
            auto praised = m_interactions.interact(uid, QStringLiteral("p"), kind, id, {}, true);
            if (auto* refusal = std::get_if<HttpResponse>(&praised))
                return controlRefusal(*refusal);
            ids.append(qint64(id));
        }
        return jsonReply(QJsonObject{{QStringLiteral("ids"), ids}});
    }

    QJsonObject publish = *body;
    publish.remove(QStringLiteral("uid"));
    publish.remove(QStringLiteral("action"));
    publish.remove(QStringLiteral("times"));
    publish.remove(QStringLiteral("to"));
    if (action == QLatin1String("publish") || action == QLatin1String("mention")) {
        publish.insert(QStringLiteral("post_type"), kPost);
        if (action == QLatin1String("mention")) {
            if (!to)
                return errorReply(400, QStringLiteral("mention 需要 to"));
            const auto member = m_model.directory().findUid(*to);
            publish.insert(QStringLiteral("at_uids"), QString::number(*to));
            publish.insert(QStringLiteral("article"), QStringLiteral("<M %1>@%2</M> %3")
                                                          .arg(*to)
                                                          .arg(member.person->name, publish.value(QStringLiteral("article")).toString()));
        }
    } else if (action == QLatin1String("floor")) {
        publish.insert(QStringLiteral("post_type"), kFloor);
        publish.insert(QStringLiteral("region_type"), kFloors);
        publish.insert(QStringLiteral("region_id"), publish.value(QStringLiteral("post_id")));
        publish.remove(QStringLiteral("post_id"));
    } else if (action == QLatin1String("comment")) {
        publish.insert(QStringLiteral("post_type"), kComment);
        if (!publish.contains(QStringLiteral("region_type")))
            publish.insert(QStringLiteral("region_type"), kFloorComments);
    } else {
        return errorReply(400, QStringLiteral("action 应为 publish、floor、comment、mention 或 praise"));
    }
    for (quint64 n = 0; n < times; ++n) {
        auto published = m_posts.publish(uid, publish);
        if (auto* refusal = std::get_if<HttpResponse>(&published))
            return controlRefusal(*refusal);
        ids.append(qint64(std::get<ForumItem*>(published)->id));
    }
    return jsonReply(QJsonObject{{QStringLiteral("ids"), ids}});
}

HttpResponse ForumControlService::rerank(const HttpRequest& request)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    const QJsonValue heat = body->value(QStringLiteral("heat"));
    const QJsonValue teamHeat = body->value(QStringLiteral("teamHeat"));
    if ((!heat.isUndefined() && !heat.isObject()) || (!teamHeat.isUndefined() && !teamHeat.isObject()))
        return errorReply(400, QStringLiteral("heat 和 teamHeat 应为 {id: 热度}"));
    const QJsonObject posts = heat.toObject();
    for (auto it = posts.begin(); it != posts.end(); ++it) {
        ForumItem* post = m_model.findKind(it.key().toULongLong(), kPost);
        if (!post || !it.value().isDouble())
            return errorReply(400, QStringLiteral("没有帖子 %1，或热度不是数").arg(it.key()));
        post->heat = it.value().toDouble();
    }
    const QJsonObject teams = teamHeat.toObject();
    for (auto it = teams.begin(); it != teams.end(); ++it) {
        ForumTeam* team = m_model.team(it.key().toULongLong());
        if (!team || !it.value().isDouble())
            return errorReply(400, QStringLiteral("没有群组 %1，或热度不是数").arg(it.key()));
        team->heat = it.value().toDouble();
    }
    return jsonReply(QJsonObject{{QStringLiteral("ghost_v"), qint64(m_model.rerankPosts())},
                                 {QStringLiteral("team_ghost_v"), qint64(m_model.rerankTeams())}});
}

HttpResponse ForumControlService::team(const HttpRequest& request)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    if (reader.has(QStringLiteral("approvalDelayMs"))) {
        const quint64 delay = reader.unsignedNumber(QStringLiteral("approvalDelayMs"));
        if (!reader.ok() || delay > 3600000)
            return errorReply(400, QStringLiteral("approvalDelayMs 应在 0 到 3600000 之间"));
        m_model.setApprovalDelayMs(qint64(delay));
        return jsonReply(QJsonObject{{QStringLiteral("approvalDelayMs"), qint64(delay)}});
    }
    const quint64 id = reader.unsignedNumber(QStringLiteral("id"));
    const bool approve = reader.boolean(QStringLiteral("approve"), true);
    const QString info = reader.optionalText(QStringLiteral("info"));
    if (!reader.ok())
        return errorReply(400, reader.problem());
    if (auto refusal = m_teams.decide(id, approve, info))
        return controlRefusal(*refusal);
    return jsonReply(QJsonObject{{QStringLiteral("id"), qint64(id)}, {QStringLiteral("status"), m_model.team(id)->status}});
}

HttpResponse ForumControlService::remove(const HttpRequest& request)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    const quint64 postType = reader.unsignedNumber(QStringLiteral("post_type"));
    const quint64 postId = reader.unsignedNumber(QStringLiteral("post_id"));
    if (!reader.ok() || postType > 1000)
        return errorReply(400, reader.ok() ? QStringLiteral("post_type 不正确") : reader.problem());
    auto removed = m_posts.remove(0, int(postType), postId, true);
    if (auto* refusal = std::get_if<HttpResponse>(&removed))
        return controlRefusal(*refusal);
    return jsonReply(std::get<QJsonObject>(removed));
}

HttpResponse ForumControlService::latency(const HttpRequest& request)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    const QString group = reader.text(QStringLiteral("group"));
    const quint64 ms = reader.unsignedNumber(QStringLiteral("ms"));
    if (!reader.ok())
        return errorReply(400, reader.problem());
    if (ms > kLongestLatencyMs || (group != QLatin1String("all") && !ForumRoutes::kGroups.contains(group)))
        return errorReply(400, QStringLiteral("group 应为 %1 或 all，ms 至多 60000").arg(ForumRoutes::kGroups.join(QStringLiteral("、"))));
    for (const QString& each : group == QLatin1String("all") ? ForumRoutes::kGroups : QStringList{group})
        m_model.setLatencyMs(each, qint64(ms));
    return jsonReply(QJsonObject{{QStringLiteral("group"), group}, {QStringLiteral("ms"), qint64(ms)}});
}

} // namespace devserver::detail
