#include "devserver/core/detail/ForumInteractionService.h"

#include "devserver/core/detail/ForumRequest.h"
#include "devserver/core/detail/ForumWire.h"
#include "devserver/core/detail/JsonReader.h"
#include "devserver/core/detail/Replies.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace devserver::detail {

using namespace forum;
using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

namespace {

// Which kinds each interaction takes.
bool interactionFits(const QString& atype, int kind)
{
    if (atype == QLatin1String("p"))
        return kind == kPost || kind == kFloor || kind == kComment || isNewsKind(kind);
    if (atype == QLatin1String("c"))
        return kind == kPost || kind == kFloor || kind == kComment;
    if (atype == QLatin1String("f"))
        return kind == kPost || isNewsKind(kind);
    return false;
}

std::map<quint64, qint64>& interactionsOf(ForumItem& item, const QString& atype)
{
    return atype == QLatin1String("p") ? item.praisers : atype == QLatin1String("c") ? item.tramplers : item.favouriters;
}

QJsonObject countOf(quint64 num, bool done)
{
    return QJsonObject{{QStringLiteral("num"), qint64(num)}, {QStringLiteral("done"), done ? 1 : 0}};
}

} // namespace

void ForumInteractionService::addRoutes(ForumRoutes& routes)
{
    const QString group = QStringLiteral("interactions");
    routes.add("POST", QStringLiteral("uia_api_posts"), group,
               [this](const HttpRequest& request, Session& session) { return create(request, session); });
    routes.addPrefix("DELETE", QStringLiteral("uia_api_posts_del"), group,
                     [this](const HttpRequest& request, Session& session) { return withdraw(request, session); });
    routes.addPrefix("GET", QStringLiteral("praise_api_list"), group,
                     [this](const HttpRequest& request, Session& session) { return praiseList(request, session); });
    routes.addPrefix("GET", QStringLiteral("posts_uia"), group,
                     [this](const HttpRequest& request, Session& session) { return counts(request, session); });
    routes.addPrefix("GET", QStringLiteral("favorite_api_list"), group,
                     [this](const HttpRequest& request, Session& session) { return favourites(request, session); });
}

std::variant<QJsonObject, HttpResponse> ForumInteractionService::interact(quint64 uid, const QString& atype, int postType,
                                                                          quint64 postId, const QString& from, bool add)
{
    if (!interactionFits(atype, postType))
        return errorReply(400, QStringLiteral("atype %1 不适用于 post_type %2").arg(atype).arg(postType));
    ForumItem* item = m_model.findKind(postId, postType);
    if (!item) {
        return isNewsKind(postType) ? forumBusinessError(forum_code::kNewsGone, QStringLiteral("新闻不存在"))
                                    : forumBusinessError(forum_code::kPostGone, QStringLiteral("原帖不存在"));
    }
    auto& done = interactionsOf(*item, atype);
    const auto mine = done.find(uid);
    qint64 time = 0;
    if (add) {
        if (mine != done.end())
            return forumBusinessError(forum_code::kAlreadyDone, QStringLiteral("已经操作过了"));
        time = m_model.nextTime();
        done.emplace(uid, time);
        if (atype == QLatin1String("p"))
            m_model.addPraise(item->author, {time, item->id, uid});
    } else {
        if (mine == done.end())
            return forumBusinessError(forum_code::kNothingToWithdraw, QStringLiteral("还没有操作过"));
        time = mine->second;
        done.erase(mine);
    }
    return QJsonObject{{QStringLiteral("oid"), qint64(item->id)},
                       {QStringLiteral("from_uid"), qint64(uid)},
                       {QStringLiteral("to_uid"), qint64(item->author)},
                       {QStringLiteral("from_string"), from},
                       {QStringLiteral("post_time"), time}};
}

HttpResponse ForumInteractionService::create(const HttpRequest& request, const Session& session)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    const QJsonValue atype = body->value(QStringLiteral("atype"));
    const auto postType = JsonReader::toUnsigned(body->value(QStringLiteral("post_type")));
    const auto postId = JsonReader::toUnsigned(body->value(QStringLiteral("post_id")));
    const QJsonValue from = body->value(QStringLiteral("from_string"));
    if (!atype.isString() || !postType || !postId || *postType > 1000 || (!from.isUndefined() && !from.isString()))
        return errorReply(400, QStringLiteral("需要 atype、post_type 和 post_id"));
    auto result = interact(session.uid, atype.toString(), int(*postType), *postId, from.toString(), true);
    if (auto* refusal = std::get_if<HttpResponse>(&result))
        return *refusal;
    return jsonReply(std::get<QJsonObject>(result));
}

HttpResponse ForumInteractionService::withdraw(const HttpRequest& request, const Session& session)
{
    ForumPath path(request, ForumRoutes::prefix(QStringLiteral("uia_api_posts_del")));
    const QString atype = path.text(QStringLiteral("atype"));
    const quint64 postType = path.number(QStringLiteral("post_type"));
    const quint64 postId = path.number(QStringLiteral("post_id"));
    if (!path.ok())
        return path.refusal();
    if (postType > 1000)
        return errorReply(400, QStringLiteral("post_type 不正确"));
    auto result = interact(session.uid, atype, int(postType), postId, {}, false);
    if (auto* refusal = std::get_if<HttpResponse>(&result))
        return *refusal;
    return jsonReply(std::get<QJsonObject>(result));
}

HttpResponse ForumInteractionService::praiseList(const HttpRequest& request, const Session& session)
{
    ForumPath path(request, ForumRoutes::prefix(QStringLiteral("praise_api_list")));
    const int postType = int(path.oneOf(QStringLiteral("post_type"), {kPost, kFloor, kComment, kNews, kTopicItem, kGallery}));
    const quint64 postId = path.number(QStringLiteral("post_id"));
    const auto maxTs = path.optionalNumber(QStringLiteral("max_ts"));
    const quint64 size = path.size();
    if (!path.ok())
        return path.refusal();
    const ForumItem* item = m_model.findKind(postId, postType);
    if (!item) {
        return isNewsKind(postType) ? forumBusinessError(forum_code::kNewsGone, QStringLiteral("新闻不存在"))
                                    : forumBusinessError(forum_code::kPostGone, QStringLiteral("原帖不存在"));
    }
    std::vector<std::pair<qint64, quint64>> praises;
    for (const auto& [uid, time] : item->praisers)
        praises.emplace_back(time, uid);
    std::sort(praises.rbegin(), praises.rend());
    const ForumWire wire(m_model, session.uid);
    QJsonArray users;
    qint64 newest = 0;
    qint64 oldest = 0;
    for (const auto& [time, uid] : praises) {
        if (maxTs && quint64(time) >= *maxTs)
            continue;
        if (quint64(users.size()) >= size)
            break;
        users.append(QJsonObject{{QStringLiteral("user_info"), wire.user(uid)}, {QStringLiteral("timestamp"), time}});
        newest = newest == 0 ? time : std::max(newest, time);
        oldest = oldest == 0 ? time : std::min(oldest, time);
    }
    return jsonReply(QJsonObject{{QStringLiteral("total"), qint64(praises.size())},
                                 {QStringLiteral("count"), users.size()},
                                 {QStringLiteral("max_ts"), newest},
                                 {QStringLiteral("min_ts"), oldest},
                                 {QStringLiteral("users"), users}});
}

HttpResponse ForumInteractionService::counts(const HttpRequest& request, const Session& session)
{
    ForumPath path(request, ForumRoutes::prefix(QStringLiteral("posts_uia")));
    const int postType = int(path.oneOf(QStringLiteral("post_type"), {kPost, kFloor, kComment, kNews, kTopicItem, kGallery}));
    const QString idText = path.text(QStringLiteral("post_id"));
    if (!path.ok())
        return path.refusal();
    static const QRegularExpression kIds(QStringLiteral("^\\d{1,19}(,\\d{1,19}){0,99}$"));
    if (!kIds.match(idText).hasMatch())
        return errorReply(400, QStringLiteral("post_id 应为以逗号分隔的十进制数（至多 100 个）"));
    QJsonArray counts;
    for (const QString& text : idText.split(QLatin1Char(','))) {
        const ForumItem* item = m_model.findKind(text.toULongLong(), postType);
        if (!item)
            continue;
        bool answered = false;
        const int answers = item->kind == kPost ? kFloors : item->kind == kFloor ? kFloorComments
                          : isNewsKind(item->kind)  ? kNewsComments
                                                    : 0;
        for (const ForumItem* answer : m_model.region(answers, item->id))
            answered = answered || answer->author == session.uid;
        counts.append(QJsonObject{{QStringLiteral("oid"), qint64(item->id)},
                                  {QStringLiteral("p"), countOf(item->praisers.size(), item->praisers.count(session.uid))},
                                  {QStringLiteral("c"), countOf(item->tramplers.size(), item->tramplers.count(session.uid))},
                                  {QStringLiteral("f"), countOf(item->favouriters.size(), item->favouriters.count(session.uid))},
                                  {QStringLiteral("r"), countOf(m_model.liveAnswers(*item), answered)}});
    }
    return jsonReply(counts);
}

HttpResponse ForumInteractionService::favourites(const HttpRequest& request, const Session& session)
{
    ForumPath path(request, ForumRoutes::prefix(QStringLiteral("favorite_api_list")));
    const QString otype = path.text(QStringLiteral("otype"));
    const quint64 page = path.page();
    const quint64 size = path.size();
    if (path.ok() && otype != QLatin1String("t") && otype != QLatin1String("n"))
        path.fail(QStringLiteral("otype 应为 t 或 n"));
    if (!path.ok())
        return path.refusal();
    const bool news = otype == QLatin1String("n");
    std::vector<std::pair<qint64, const ForumItem*>> kept;
    for (const auto& [id, item] : m_model.items()) {
        const auto mine = item.favouriters.find(session.uid);
        if (mine != item.favouriters.end() && (news ? isNewsKind(item.kind) : item.kind == kPost))
            kept.emplace_back(mine->second, &item);
    }
    std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    const ForumWire wire(m_model, session.uid);
    QJsonArray data;
    for (const auto& [time, item] : pageOf(kept, page, size))
        data.append(wire.record(*item));
    return jsonReply(QJsonObject{{QStringLiteral("total"), qint64(kept.size())},
                                 {QStringLiteral("count"), data.size()},
                                 {QStringLiteral("data"), data}});
}

} // namespace devserver::detail
