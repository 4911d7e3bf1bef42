#include "devserver/core/detail/SecretLoveService.h"

#include "devserver/core/detail/JsonReader.h"
#include "devserver/core/detail/RelationJson.h"
#include "devserver/core/detail/Replies.h"

#include <algorithm>
#include <functional>
#include <limits>

namespace devserver::detail {

namespace {

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

constexpr int kEntranceRanks = 4;
constexpr quint64 kLongestRanking = 100;

HttpResponse envelope(int code, const QString& message, const QJsonObject& result = {})
{
    QJsonObject reply{{QStringLiteral("code"), code}, {QStringLiteral("msg"), message}};
    if (code == 200)
        reply.insert(QStringLiteral("result"), result);
    return jsonReply(reply, code);
}

} // namespace

void SecretLoveService::addRoutes(RelationRoutes& router)
{
    router.addWithSession("POST", QStringLiteral("/api/secretlove/addlover"),
                          [this](const HttpRequest& request, Session& session) { return change(request, session, true); });
    router.addWithSession("POST", QStringLiteral("/api/secretlove/dellover"),
                          [this](const HttpRequest& request, Session& session) { return change(request, session, false); });
    router.addWithSession("POST", QStringLiteral("/api/secretlove/myloverinfo"),
                          [this](const HttpRequest&, Session& session) { return myLovers(session); });
    router.addWithSession("POST", QStringLiteral("/api/secretlove/lovemeinfo"),
                          [this](const HttpRequest&, Session& session) { return loversOfMe(session); });
    router.addWithSession("POST", QStringLiteral("/api/secretlove/rank"),
                          [this](const HttpRequest& request, Session&) { return rank(request); });
    router.addWithSession("POST", QStringLiteral("/api/secretlove/rankad"), [this](const HttpRequest&, Session&) { return rankEntrance(); });
}

HttpResponse SecretLoveService::change(const HttpRequest& request, const Session& session, bool add)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return envelope(400, QStringLiteral("请求体应为 JSON 对象"));
    JsonReader reader(*body);
    const quint64 loved = reader.unsignedNumber(QStringLiteral("loveruid"));
    if (!reader.ok())
        return envelope(400, reader.problem());
    if (loved == session.uid)
        return envelope(403, QStringLiteral("不能暗恋自己"));
    if (!m_directory.findUid(loved))
        return envelope(404, QStringLiteral("用户不存在"));
    if (!add) {
        m_model.withdrawLove(session.uid, loved);
        return envelope(200, QString());
    }
    if (m_model.love(session.uid, loved) == RelationModel::LoveResult::AtQuota)
        return envelope(403, QStringLiteral("暗恋名额已用完（最多 %1 人）").arg(m_model.loveQuota(session.uid)));
    return envelope(200, QString());
}

HttpResponse SecretLoveService::myLovers(const Session& session) const
{
    QJsonArray info;
    for (quint64 uid : m_model.lovedBy(session.uid))
        info.append(QJsonObject{{QStringLiteral("uid"), qint64(uid)}, {QStringLiteral("nickname"), RelationJson::nickname(m_directory, uid)}});
    return envelope(200, QString(), QJsonObject{{QStringLiteral("quota"), m_model.loveQuota(session.uid)}, {QStringLiteral("info"), info}});
}

HttpResponse SecretLoveService::loversOfMe(const Session& session) const
{
    return envelope(200, QString(), QJsonObject{{QStringLiteral("total"), m_model.loverCount(session.uid, false)}});
}

QList<std::pair<quint64, int>> SecretLoveService::ranking(bool history, const std::function<bool(const Person&, const Identity&)>& keep) const
{
    QList<std::pair<quint64, int>> rows;
    const QHash<quint64, int> counts = m_model.loverCounts(history);
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const Directory::Member member = m_directory.findUid(it.key());
        if (member && keep(*member.person, *member.identity))
            rows.append({it.key(), it.value()});
    }
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.second != b.second ? a.second > b.second : a.first < b.first; });
    return rows;
}

HttpResponse SecretLoveService::rank(const HttpRequest& request) const
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return envelope(400, QStringLiteral("请求体应为 JSON 对象"));
    JsonReader reader(*body);
    const bool history = reader.optionalUnsigned(QStringLiteral("history")).value_or(0) != 0;
    const quint64 department = reader.optionalUnsigned(QStringLiteral("deptid")).value_or(0);
    const quint64 gender = reader.optionalUnsigned(QStringLiteral("gender")).value_or(0);
    const quint64 count = reader.optionalUnsigned(QStringLiteral("count")).value_or(20);
    const quint64 first = reader.optionalUnsigned(QStringLiteral("rank_min")).value_or(1);
    // 0 (what the client always sends) or none: no last rank, as the flower ranking reads it.
    const quint64 rankMax = reader.optionalUnsigned(QStringLiteral("rank_max")).value_or(0);
    const quint64 last = rankMax == 0 ? std::numeric_limits<quint64>::max() : rankMax;
    if (reader.ok() && (gender > 2 || first == 0 || last < first))
        reader.fail(QStringLiteral("gender 应为 0 到 2，rank_min 从 1 起且不大于 rank_max"));
    if (!reader.ok())
        return envelope(400, reader.problem());
    const auto rows = ranking(history, [&](const Person& person, const Identity& identity) {
        return (department == 0 || identity.department == department) && (gender == 0 || quint64(person.gender) == gender);
    });
    QJsonArray data;
    const quint64 end = std::min({last, first - 1 + std::min(count, kLongestRanking), quint64(rows.size())});
    for (quint64 rankNumber = first; rankNumber <= end; ++rankNumber) {
        const auto& [uid, total] = rows.at(qsizetype(rankNumber - 1));
        data.append(QJsonObject{{QStringLiteral("uid"), qint64(uid)}, {QStringLiteral("rank"), qint64(rankNumber)}, {QStringLiteral("total"), total}});
    }
    return envelope(200, QString(), QJsonObject{{QStringLiteral("data"), data}});
}

HttpResponse SecretLoveService::rankEntrance() const
{
    QJsonArray data;
    for (const auto& [uid, total] : ranking(false, [](const Person&, const Identity&) { return true; }).mid(0, kEntranceRanks))
        data.append(qint64(uid));
    return jsonReply(QJsonObject{{QStringLiteral("code"), 200}, {QStringLiteral("msg"), QString()}, {QStringLiteral("data"), data}});
}

} // namespace devserver::detail
