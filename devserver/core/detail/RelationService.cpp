#include "devserver/core/detail/RelationService.h"

#include "devserver/core/detail/ClientIdentity.h"
#include "devserver/core/detail/QueryReader.h"
#include "devserver/core/detail/RelationJson.h"
#include "devserver/core/detail/Replies.h"
#include "devserver/core/detail/RequestForm.h"

#include "platform/Clock.h"

#include <algorithm>
#include <limits>

namespace devserver::detail {

namespace {

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;
using RelationJson::idOf;

const QString kFollowPrefix = QStringLiteral("/relation_api/idol/uid/");
const QString kUnfollowPrefix = QStringLiteral("/relation_api/idol/idol_uid/");
const QString kIdolsPrefix = QStringLiteral("/relation_api/idols/");
const QString kFansPrefix = QStringLiteral("/relation_api/fans/");
const QString kChangesPrefix = QStringLiteral("/relation_api/idols_change/");
const QString kBatchPrefix = QStringLiteral("/relation_api/idol_batch/idol_uid_str/");
const QString kStatusPrefix = QStringLiteral("/relation_api/status/other_uid/");
constexpr quint64 kLargestPage = 200;   // larger page sizes are served as this
constexpr int kLargestBatch = 200;      // uids in one batch follow
constexpr int kRecommendations = 20;

qint64 relationNow()
{
    return platform::Clock::shared().nowMSecsSinceEpoch() / 1000;
}

// The numbers of a path "name/value/name/value..." after `prefix`, in the order of `names`;
// nothing unless the names are exactly those and every value is a decimal number.
std::optional<QList<quint64>> pathNumbers(const HttpRequest& request, const QString& prefix, const QStringList& names)
{
    const QStringList parts = request.path().mid(prefix.size()).split(QLatin1Char('/'));
    if (parts.size() != names.size() * 2)
        return std::nullopt;
    QList<quint64> numbers;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const auto number = idOf(parts.at(2 * i + 1));
        if (parts.at(2 * i) != names.at(i) || !number)
            return std::nullopt;
        numbers.append(*number);
    }
    return numbers;
}

HttpResponse badPath(const QString& shape)
{
    return errorReply(400, QStringLiteral("地址应为 %1").arg(shape));
}

// The slice of `count` items that page `page` (from 1) of `size` covers.
std::pair<qsizetype, qsizetype> pageSlice(qsizetype count, quint64 page, quint64 size)
{
    const quint64 first = std::min<quint64>((page - 1) * size, quint64(count));
    return {qsizetype(first), qsizetype(std::min<quint64>(first + size, quint64(count)))};
}

QJsonObject followedUser(quint64 uid)
{
    return QJsonObject{{QStringLiteral("user"), QJsonObject{{QStringLiteral("uid"), qint64(uid)}}}};
}

} // namespace

void RelationService::addRoutes(RelationRoutes& router)
{
    const auto headers = ClientIdentity::relationHeaders(m_sessions);
    const auto headersOrCookie = ClientIdentity::relationHeadersOrCookie(m_sessions);
    router.addPrefixWithIdentity("GET", kIdolsPrefix, headers,
                                 [this](const HttpRequest& request, Session& session) { return followPage(request, session, false); });
    router.addPrefixWithIdentity("GET", kFansPrefix, headers,
                                 [this](const HttpRequest& request, Session& session) { return followPage(request, session, true); });
    router.addPrefixWithIdentity("GET", kChangesPrefix, headers, [this](const HttpRequest& request, Session&) { return changes(request); });
    router.addPrefixWithIdentity("POST", kFollowPrefix, headersOrCookie,
                                 [this](const HttpRequest& request, Session& session) { return follow(request, session); });
    router.addPrefixWithIdentity("DELETE", kUnfollowPrefix, headersOrCookie,
                                 [this](const HttpRequest& request, Session& session) { return unfollow(request, session); });
    router.addPrefixWithIdentity("POST", kBatchPrefix, headers,
                                 [this](const HttpRequest& request, Session& session) { return followMany(request, session); });
    router.addPrefixWithIdentity("GET", kStatusPrefix, headers, [this](const HttpRequest& request, Session& session) { return status(request, session); });
    router.addWithIdentity("GET", QStringLiteral("/relation_api/recommend_s"), headers,
                           [this](const HttpRequest&, Session& session) { return recommend(session, true); });
    router.addWithIdentity("GET", QStringLiteral("/relation_api/recommend"), headers,
                           [this](const HttpRequest&, Session& session) { return recommend(session, false); });
    router.addWithIdentity("GET", QStringLiteral("/relation_api/friend_mining"), headers,
                           [this](const HttpRequest&, Session& session) { return friendMining(session); });

    const auto phpSession = ClientIdentity::phpSessionCookie(m_sessions);
    router.addWithIdentity("GET", QStringLiteral("/api/blacklist/list"), phpSession,
                           [this](const HttpRequest& request, Session& session) { return blackListPage(request, session); });
    router.addWithIdentity("POST", QStringLiteral("/api/blacklist/check"), phpSession,
                           [this](const HttpRequest& request, Session& session) { return checkBlackList(request, session); });
    router.addWithSession("POST", QStringLiteral("/api/blacklist/new"),
                          [this](const HttpRequest& request, Session& session) { return changeBlackList(request, session, true); });
    router.addWithSession("POST", QStringLiteral("/api/blacklist/remove"),
                          [this](const HttpRequest& request, Session& session) { return changeBlackList(request, session, false); });
}

std::optional<HttpResponse> RelationService::refuseOther(std::optional<quint64> other, const Session& session) const
{
    if (!other || *other == session.uid)
        return errorReply(400, QStringLiteral("用户编号不正确"));
    if (!m_directory.findUid(*other))
        return errorReply(404, QStringLiteral("用户不存在"));
    return std::nullopt;
}

QJsonObject RelationService::listEntry(quint64 uid, quint64 asker) const
{
    return QJsonObject{{QStringLiteral("idols"), qint64(m_model.idols(uid).size())},
                       {QStringLiteral("fans"), qint64(m_model.fans(uid).size())},
                       {QStringLiteral("is_following"), m_model.isFollowing(asker, uid) ? 1 : 0},
                       {QStringLiteral("follow_me"), m_model.isFollowing(uid, asker) ? 1 : 0},
                       {QStringLiteral("user"), RelationJson::user(m_directory, uid)}};
}

HttpResponse RelationService::followPage(const HttpRequest& request, const Session& session, bool fans)
{
    const QString& prefix = fans ? kFansPrefix : kIdolsPrefix;
    const auto numbers = pathNumbers(request, prefix, {QStringLiteral("uid"), QStringLiteral("page"), QStringLiteral("page_size")});
    if (!numbers || numbers->at(1) == 0 || numbers->at(2) == 0)
        return badPath(prefix + QStringLiteral("uid/{uid}/page/{从 1 起}/page_size/{大于 0}"));
    const quint64 uid = numbers->at(0);
    if (!m_directory.findUid(uid))
        return errorReply(404, QStringLiteral("用户不存在"));
    const std::vector<Follow>& list = fans ? m_model.fans(uid) : m_model.idols(uid);
    const auto [first, end] = pageSlice(qsizetype(list.size()), numbers->at(1), std::min(numbers->at(2), kLargestPage));
    QJsonArray entries;
    for (qsizetype i = first; i < end; ++i) {
        QJsonObject entry = listEntry(list.at(i).uid, session.uid);
        if (!fans)
            entry.insert(QStringLiteral("ts"), list.at(i).time);
        entries.append(entry);
    }
    return jsonReply(QJsonObject{{fans ? QStringLiteral("fans") : QStringLiteral("idols"), entries}});
}

HttpResponse RelationService::changes(const HttpRequest& request)
{
    const auto numbers = pathNumbers(request, kChangesPrefix,
                                     {QStringLiteral("uid"), QStringLiteral("ts"), QStringLiteral("page"), QStringLiteral("page_size")});
    if (!numbers || numbers->at(1) > quint64(std::numeric_limits<qint64>::max()) || numbers->at(2) == 0 || numbers->at(3) == 0)
        return badPath(kChangesPrefix + QStringLiteral("uid/{uid}/ts/{秒}/page/{从 1 起}/page_size/{大于 0}"));
    const quint64 uid = numbers->at(0);
    if (!m_directory.findUid(uid))
        return errorReply(404, QStringLiteral("用户不存在"));
    const std::vector<FollowChange> all = m_model.changesAfter(uid, qint64(numbers->at(1)));
    const auto [first, end] = pageSlice(qsizetype(all.size()), numbers->at(2), std::min(numbers->at(3), kLargestPage));
    QJsonArray entries;
    for (qsizetype i = first; i < end; ++i) {
        const FollowChange& change = all.at(i);
        entries.append(QJsonObject{{QStringLiteral("id"), qint64(change.id)},
                                   {QStringLiteral("user"), RelationJson::user(m_directory, change.idol)},
                                   {QStringLiteral("change_type"), int(change.type)},
                                   {QStringLiteral("weibo_uid"), qint64(change.idol)},
                                   {QStringLiteral("ts"), QString::number(change.time)}});
    }
    return jsonReply(QJsonObject{{QStringLiteral("idols"), entries}});
}

HttpResponse RelationService::follow(const HttpRequest& request, const Session& session)
{
    // "<me>/idol_uid/<id>"
    const QStringList parts = request.path().mid(kFollowPrefix.size()).split(QLatin1Char('/'));
    if (parts.size() != 3 || parts.at(1) != QLatin1String("idol_uid") || !idOf(parts.at(0)))
        return badPath(QStringLiteral("/relation_api/idol/uid/{uid}/idol_uid/{uid}"));
    if (auto refusal = ClientIdentity::refuseOtherAsker(session, *idOf(parts.at(0))))
        return *refusal;
    const auto other = idOf(parts.at(2));
    if (auto refusal = refuseOther(other, session))
        return *refusal;
    m_model.follow(session.uid, *other, relationNow());
    return jsonReply(QJsonObject{{QStringLiteral("msg"), QStringLiteral("关注成功")},
                                 {QStringLiteral("idols"), QJsonArray{followedUser(*other)}}});
}

HttpResponse RelationService::unfollow(const HttpRequest& request, const Session& session)
{
    const auto other = idOf(request.path().mid(kUnfollowPrefix.size()));
    if (auto refusal = refuseOther(other, session))
        return *refusal;
    m_model.unfollow(session.uid, *other, relationNow());
    return jsonReply(QJsonObject{{QStringLiteral("msg"), QStringLiteral("已取消关注")}});
}

HttpResponse RelationService::followMany(const HttpRequest& request, const Session& session)
{
    const QStringList texts = request.path().mid(kBatchPrefix.size()).split(QLatin1Char(','));
    if (texts.size() > kLargestBatch)
        return errorReply(400, QStringLiteral("一次最多关注 %1 人").arg(kLargestBatch));
    QList<quint64> uids;
    for (const QString& text : texts) {
        const auto other = idOf(text);
        if (auto refusal = refuseOther(other, session))
            return *refusal;
        if (!uids.contains(*other))
            uids.append(*other);
    }
    QJsonArray followed;
    const qint64 now = relationNow();
    for (quint64 uid : uids) {
        m_model.follow(session.uid, uid, now);
        followed.append(followedUser(uid));
    }
    return jsonReply(QJsonObject{{QStringLiteral("idols"), followed}});
}

HttpResponse RelationService::status(const HttpRequest& request, const Session& session)
{
    const auto other = idOf(request.path().mid(kStatusPrefix.size()));
    if (!other)
        return badPath(kStatusPrefix + QStringLiteral("{uid}"));
    if (!m_directory.findUid(*other))
        return errorReply(404, QStringLiteral("用户不存在"));
    // 0 none, 1 the asker follows the other, 2 the other follows the asker, 3 both.
    const int status = (m_model.isFollowing(session.uid, *other) ? 1 : 0) | (m_model.isFollowing(*other, session.uid) ? 2 : 0);
    return jsonReply(QJsonObject{{QStringLiteral("status"), status}});
}

QList<quint64> RelationService::candidates(quint64 uid) const
{
    const Directory::Member self = m_directory.findUid(uid);
    const quint32 classId = self ? self.identity->classId : 0;
    QList<quint64> classmates, others;
    for (const Person& person : m_directory.people()) {
        for (const Identity& identity : person.identities) {
            if (identity.uid == uid || identity.type == Identity::Parent || m_model.isFollowing(uid, identity.uid)
                || m_model.isBlocked(uid, identity.uid))
                continue;
            (classId != 0 && identity.classId == classId ? classmates : others).append(identity.uid);
        }
    }
    return (classmates + others).mid(0, kRecommendations);
}

HttpResponse RelationService::recommend(const Session& session, bool firstRun)
{
    QJsonArray users;
    for (quint64 uid : candidates(session.uid)) {
        const QJsonObject user{{QStringLiteral("uid"), qint64(uid)}, {QStringLiteral("nickname"), RelationJson::nickname(m_directory, uid)}};
        users.append(firstRun ? user : QJsonObject{{QStringLiteral("idols"), user}});
    }
    return jsonReply(QJsonObject{{QStringLiteral("users"), users}});
}

HttpResponse RelationService::friendMining(const Session& session)
{
    // People the user's follows follow, by how many of them do.
    QHash<quint64, int> reached;
    for (const Follow& idol : m_model.idols(session.uid))
        for (const Follow& second : m_model.idols(idol.uid))
            if (second.uid != session.uid && !m_model.isFollowing(session.uid, second.uid) && m_directory.findUid(second.uid))
                ++reached[second.uid];
    QList<quint64> uids = reached.keys();
    std::sort(uids.begin(), uids.end(), [&](quint64 a, quint64 b) { return reached.value(a) != reached.value(b) ? reached.value(a) > reached.value(b) : a < b; });
    QJsonArray users;
    for (quint64 uid : uids.mid(0, kRecommendations))
        users.append(QJsonObject{{QStringLiteral("user"), RelationJson::user(m_directory, uid)}, {QStringLiteral("number"), reached.value(uid)}});
    return jsonReply(QJsonObject{{QStringLiteral("users"), users}});
}

HttpResponse RelationService::blackListPage(const HttpRequest& request, const Session& session)
{
    QueryReader query(request);
    const quint64 page = query.number(QStringLiteral("pos"));
    const int size = query.pageSize(QStringLiteral("size"), 20, int(kLargestPage));
    if (!query.ok())
        return query.refusal();
    const QList<quint64>& list = m_model.blackList(session.uid);
    const auto [first, end] = pageSlice(list.size(), page + 1, quint64(size));
    QJsonArray users;
    for (qsizetype i = first; i < end; ++i)
        users.append(QJsonObject{{QStringLiteral("uid"), qint64(list.at(i))},
                                 {QStringLiteral("username"), RelationJson::nickname(m_directory, list.at(i))}});
    return jsonReply(QJsonObject{{QStringLiteral("users"), users}});
}

std::variant<quint64, HttpResponse> RelationService::readOther(const HttpRequest& request, const Session& session) const
{
    const RequestForm form = RequestForm::read(request);
    if (!form.ok())
        return errorReply(400, form.problem());
    const auto other = idOf(form.field(QStringLiteral("fid")).value_or(QString()));
    if (auto refusal = refuseOther(other, session))
        return *refusal;
    return *other;
}

HttpResponse RelationService::changeBlackList(const HttpRequest& request, const Session& session, bool add)
{
    const auto other = readOther(request, session);
    if (const auto* refusal = std::get_if<HttpResponse>(&other))
        return *refusal;
    if (add)
        m_model.block(session.uid, std::get<quint64>(other));
    else
        m_model.unblock(session.uid, std::get<quint64>(other));
    return jsonReply(QJsonObject{{QStringLiteral("msg"), add ? QStringLiteral("已加入黑名单") : QStringLiteral("已移出黑名单")}});
}

HttpResponse RelationService::checkBlackList(const HttpRequest& request, const Session& session)
{
    const auto other = readOther(request, session);
    if (const auto* refusal = std::get_if<HttpResponse>(&other))
        return *refusal;
    return jsonReply(QJsonObject{{QStringLiteral("inblacklist"), m_model.isBlocked(session.uid, std::get<quint64>(other)) ? 1 : 0}});
}

} // namespace devserver::detail
