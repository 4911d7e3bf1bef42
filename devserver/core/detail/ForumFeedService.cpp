#include "devserver/core/detail/ForumFeedService.h"

#include "devserver/core/detail/ForumRequest.h"
#include "devserver/core/detail/ForumWire.h"
#include "devserver/core/detail/Replies.h"

namespace devserver::detail {

using namespace forum;
using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

namespace {

QJsonObject feedPostsPage(const QJsonArray& posts, quint64 total)
{
    return forumCountedPage(QStringLiteral("posts"), posts, total);
}

} // namespace

void ForumFeedService::addRoutes(ForumRoutes& routes)
{
    const QString feeds = QStringLiteral("feeds");
    routes.addPrefix("GET", QStringLiteral("posts_hots"), feeds,
                     [this](const HttpRequest& request, Session& session) { return hots(request, session); });
    routes.addPrefix("GET", QStringLiteral("posts_rss"), feeds,
                     [this](const HttpRequest& request, Session& session) { return rss(request, session); });
    for (const QString& name : {QStringLiteral("posts_my"), QStringLiteral("posts_great"), QStringLiteral("posts_city"),
                               QStringLiteral("posts_community_hot")}) {
        routes.addPrefix("GET", name, feeds, [this, name](const HttpRequest& request, Session& session) {
            return pagedPosts(request, session, name);
        });
    }
    routes.addPrefix("GET", QStringLiteral("posts_my_reply"), feeds,
                     [this](const HttpRequest& request, Session& session) { return myReplies(request, session); });
    routes.add("GET", QStringLiteral("posts_nums"), feeds, [this](const HttpRequest&, Session& session) { return newPosts(session); });
}

HttpResponse ForumFeedService::hots(const HttpRequest& request, const Session& session)
{
    ForumPath path(request, ForumRoutes::prefix(QStringLiteral("posts_hots")));
    const auto version = path.optionalNumber(QStringLiteral("ghost_v"));
    const quint64 page = path.page();
    const quint64 size = path.size();
    const quint64 answers = std::min(path.number(QStringLiteral("replys")), ForumRoutes::kMostEmbedded);
    if (!path.ok())
        return path.refusal();
    const ForumRanking* ranking = m_model.postRanking(version);
    if (!ranking)
        return forumGhostVersionGone();
    std::vector<const ForumItem*> live;
    for (quint64 id : ranking->ids)
        if (const ForumItem* post = m_model.findKind(id, kPost))
            live.push_back(post);
    const ForumWire wire(m_model, session.uid);
    const QJsonArray posts = forumPageJson(live, page, size, [&](const ForumItem* post) { return wire.post(*post, answers); });
    return jsonReply(forumHotPage(feedPostsPage(posts, live.size()), ranking->version, m_model.postRankings().back().version));
}

HttpResponse ForumFeedService::rss(const HttpRequest& request, const Session& session)
{
    ForumPath path(request, ForumRoutes::prefix(QStringLiteral("posts_rss")));
    const quint64 size = path.size();
    const auto olderThan = path.optionalNumber(QStringLiteral("active_lt"));
    const auto newerThan = path.optionalNumber(QStringLiteral("active_gt"));
    const quint64 answers = std::min(path.number(QStringLiteral("replys")), ForumRoutes::kMostEmbedded);
    if (olderThan && newerThan)
        path.fail(QStringLiteral("active_lt 和 active_gt 只能有一个"));
    if (!path.ok())
        return path.refusal();
    const auto all = m_model.subscribed(session.uid);
    std::vector<const ForumItem*> chosen;
    if (newerThan) {
        // The ones just above the mark, still answered newest first.
        for (auto it = all.rbegin(); it != all.rend() && quint64(chosen.size()) < size; ++it)
            if (quint64((*it)->active) > *newerThan)
                chosen.insert(chosen.begin(), *it);
    } else {
        for (const ForumItem* post : all) {
            if (quint64(chosen.size()) >= size)
                break;
            if (!olderThan || quint64(post->active) < *olderThan)
                chosen.push_back(post);
        }
    }
    if (!olderThan && !newerThan && !all.empty())
        m_model.setRssMark(session.uid, std::max(m_model.rssMark(session.uid), all.front()->time));
    const ForumWire wire(m_model, session.uid);
    QJsonArray posts;
    qint64 newest = 0;
    qint64 oldest = 0;
    for (const ForumItem* post : chosen) {
        posts.append(QJsonObject{{QStringLiteral("active"), post->active}, {QStringLiteral("post"), wire.post(*post, answers)}});
        newest = newest == 0 ? post->active : std::max(newest, post->active);
        oldest = oldest == 0 ? post->active : std::min(oldest, post->active);
    }
    QJsonObject reply = feedPostsPage(posts, all.size());
    reply.insert(QStringLiteral("min_active"), oldest);
    reply.insert(QStringLiteral("max_active"), newest);
    return jsonReply(reply);
}

HttpResponse ForumFeedService::pagedPosts(const HttpRequest& request, const Session& session, const QString& name)
{
    ForumPath path(request, ForumRoutes::prefix(name));
    const bool city = name == QLatin1String("posts_city");
    const bool communityHot = name == QLatin1String("posts_community_hot");
    const quint64 page = path.page();
    const quint64 size = path.size();
    const QString cityName = city ? path.text(QStringLiteral("city")) : QString();
    const quint64 communityId = communityHot ? path.number(QStringLiteral("id")) : 0;
    if (!path.ok())
        return path.refusal();
    std::vector<const ForumItem*> all;
    if (communityHot) {
        if (!m_model.community(communityId))
            return forumBusinessError(forum_code::kScopeGone, QStringLiteral("社区不存在"));
        all = m_model.region(kCommunity, communityId);
        std::stable_sort(all.begin(), all.end(), [](const ForumItem* a, const ForumItem* b) { return a->heat > b->heat; });
    } else {
        for (auto it = m_model.items().crbegin(); it != m_model.items().crend(); ++it) {
            const ForumItem& item = it->second;
            if (item.kind != kPost)
                continue;
            const bool wanted = city ? item.city == cityName
                              : name == QLatin1String("posts_great") ? item.great
                                                                      : item.author == session.uid;
            if (wanted)
                all.push_back(&item);
        }
        std::stable_sort(all.begin(), all.end(), [](const ForumItem* a, const ForumItem* b) { return a->time > b->time; });
    }
    const ForumWire wire(m_model, session.uid);
    return jsonReply(
        feedPostsPage(forumPageJson(all, page, size, [&](const ForumItem* post) { return wire.post(*post); }), all.size()));
}

HttpResponse ForumFeedService::myReplies(const HttpRequest& request, const Session& session)
{
    ForumPath path(request, ForumRoutes::prefix(QStringLiteral("posts_my_reply")));
    const quint64 page = path.page();
    const quint64 size = path.size();
    if (!path.ok())
        return path.refusal();
    std::vector<const ForumItem*> all;
    for (const auto& [id, item] : m_model.items()) {
        if (item.author == session.uid
            && (item.kind == kFloor || (item.kind == kComment && item.regionType == kFloorComments)))
            all.push_back(&item);
    }
    std::stable_sort(all.begin(), all.end(), [](const ForumItem* a, const ForumItem* b) { return a->time > b->time; });
    const ForumWire wire(m_model, session.uid);
    QJsonArray posts;
    for (const ForumItem* mine : pageOf(all, page, size)) {
        const ForumItem* root = m_model.rootOf(*mine);
        QJsonObject entry{{QStringLiteral("type"), mine->kind == kFloor ? QStringLiteral("c") : QStringLiteral("r")}};
        if (root)
            entry.insert(QStringLiteral("posts"), wire.post(*root));
        if (mine->kind == kFloor) {
            entry.insert(QStringLiteral("my_posts"), wire.post(*mine));
        } else {
            if (const ForumItem* floor = m_model.find(mine->regionId))
                entry.insert(QStringLiteral("my_posts"), wire.post(*floor));
            entry.insert(QStringLiteral("my_reply"), wire.comment(*mine));
        }
        posts.append(entry);
    }
    return jsonReply(feedPostsPage(posts, all.size()));
}

HttpResponse ForumFeedService::newPosts(const Session& session)
{
    const qint64 mark = m_model.rssMark(session.uid);
    qint64 count = 0;
    for (const ForumItem* post : m_model.subscribed(session.uid))
        if (post->time > mark && post->author != session.uid)
            ++count;
    return jsonReply(QJsonObject{{QStringLiteral("total"), count}});
}

} // namespace devserver::detail
