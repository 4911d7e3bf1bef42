#include "devserver/core/detail/ForumSearchService.h"

#include "devserver/core/detail/ForumRequest.h"
#include "devserver/core/detail/ForumWire.h"
#include "devserver/core/detail/Replies.h"

#include <QJsonArray>

namespace devserver::detail {

using namespace forum;
using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

namespace {

bool holds(const QString& text, const QString& keyword)
{
    return text.contains(keyword, Qt::CaseInsensitive);
}

// The text around the first match: a few characters before it and more after.
QString matchText(const ForumItem& post, const QString& keyword)
{
    const QString& text = holds(post.article, keyword) ? post.article : post.title;
    const qsizetype at = text.indexOf(keyword, 0, Qt::CaseInsensitive);
    const qsizetype start = std::max<qsizetype>(0, at - 10);
    return text.mid(start, keyword.size() + 40);
}

HttpResponse badKeyword()
{
    return errorReply(400, QStringLiteral("keyword 不能为空，且须为转义后的 UTF-8 文本"));
}

// keyword/K/page/P/size/S after a route's prefix.
struct KeywordPage {
    QString keyword;
    quint64 page = 1;
    quint64 size = 1;
};

// The path's keyword page, or its refusal (a blank keyword too).
std::variant<KeywordPage, HttpResponse> keywordPath(const HttpRequest& request, const QString& route)
{
    ForumPath path(request, ForumRoutes::prefix(route));
    KeywordPage asked;
    asked.keyword = path.text(QStringLiteral("keyword"));
    asked.page = path.page();
    asked.size = path.size();
    if (!path.ok())
        return path.refusal();
    if (asked.keyword.trimmed().isEmpty())
        return badKeyword();
    return asked;
}

} // namespace

void ForumSearchService::addRoutes(ForumRoutes& routes)
{
    const QString group = QStringLiteral("search");
    routes.addPrefix("GET", QStringLiteral("posts_search"), group,
                     [this](const HttpRequest& request, Session& session) { return postsByPath(request, session); });
    routes.add("GET", QStringLiteral("posts_search"), group,
               [this](const HttpRequest& request, Session& session) { return postsByQuery(request, session); });
    routes.addPrefix("GET", QStringLiteral("team_search"), group,
                     [this](const HttpRequest& request, Session& session) { return teams(request, session); });
    routes.add("GET", QStringLiteral("team_search"), group,
               [this](const HttpRequest& request, Session& session) { return complex(request, session); });
}

std::vector<const ForumItem*> ForumSearchService::matchingPosts(const QString& keyword) const
{
    std::vector<const ForumItem*> found;
    for (auto it = m_model.items().crbegin(); it != m_model.items().crend(); ++it) {
        const ForumItem& item = it->second;
        if (item.kind == kPost && (holds(item.article, keyword) || holds(item.title, keyword)))
            found.push_back(&item);
    }
    std::stable_sort(found.begin(), found.end(), [](const ForumItem* a, const ForumItem* b) { return a->time > b->time; });
    return found;
}

std::vector<const ForumTeam*> ForumSearchService::matchingTeams(const QString& keyword) const
{
    std::vector<const ForumTeam*> found;
    for (auto& [id, team] : m_model.teams())
        if (team.status == kApproved && (holds(team.name, keyword) || holds(team.intro, keyword)))
            found.push_back(&team);
    return found;
}

HttpResponse ForumSearchService::postsPage(const QString& keyword, quint64 page, quint64 size, const Session& session)
{
    const auto all = matchingPosts(keyword);
    const ForumWire wire(m_model, session.uid);
    QJsonArray posts;
    for (const ForumItem* post : pageOf(all, page, size)) {
        posts.append(QJsonObject{{QStringLiteral("id"), qint64(post->id)},
                                 {QStringLiteral("match_text"), matchText(*post, keyword)},
                                 {QStringLiteral("post"), wire.post(*post)}});
    }
    return jsonReply(forumCountedPage(QStringLiteral("posts"), posts, all.size()));
}

HttpResponse ForumSearchService::postsByPath(const HttpRequest& request, const Session& session)
{
    auto asked = keywordPath(request, QStringLiteral("posts_search"));
    if (auto* refusal = std::get_if<HttpResponse>(&asked))
        return *refusal;
    const auto& [keyword, page, size] = std::get<KeywordPage>(asked);
    return postsPage(keyword, page, size, session);
}

HttpResponse ForumSearchService::postsByQuery(const HttpRequest& request, const Session& session)
{
    ForumQuery query(request);
    const auto escaped = query.value(QStringLiteral("keyword"));
    const quint64 page = query.page();
    const quint64 size = query.size();
    if (!query.ok())
        return query.refusal();
    const auto keyword = escaped ? unescapeKeyword(*escaped) : std::nullopt;
    if (!keyword)
        return badKeyword();
    return postsPage(*keyword, page, size, session);
}

HttpResponse ForumSearchService::teams(const HttpRequest& request, const Session& session)
{
    auto asked = keywordPath(request, QStringLiteral("team_search"));
    if (auto* refusal = std::get_if<HttpResponse>(&asked))
        return *refusal;
    const auto& [keyword, page, size] = std::get<KeywordPage>(asked);
    return jsonReply(ForumWire(m_model, session.uid).teamInfoPage(matchingTeams(keyword), page, size));
}

HttpResponse ForumSearchService::complex(const HttpRequest& request, const Session& session)
{
    const ForumQuery query(request);
    const auto escaped = query.value(QStringLiteral("keyword"));
    const auto keyword = escaped && query.ok() ? unescapeKeyword(*escaped) : std::nullopt;
    if (!keyword)
        return badKeyword();
    const ForumWire wire(m_model, session.uid);
    const auto teams = matchingTeams(*keyword);
    QJsonArray teamList;
    for (const ForumTeam* team : pageOf(teams, 1, kComplexFirst))
        teamList.append(wire.teamInfo(*team));
    std::vector<const ForumCommunity*> communities;
    for (auto& [id, community] : m_model.communities())
        if (holds(community.name, *keyword) || holds(community.intro, *keyword))
            communities.push_back(&community);
    QJsonArray communityList;
    for (const ForumCommunity* community : pageOf(communities, 1, kComplexFirst))
        communityList.append(wire.community(*community));
    const auto posts = matchingPosts(*keyword);
    QJsonArray postList;
    for (const ForumItem* post : pageOf(posts, 1, kComplexFirst))
        postList.append(wire.post(*post));
    return jsonReply(QJsonObject{{QStringLiteral("teamtotal"), qint64(teams.size())},
                                 {QStringLiteral("team"), teamList},
                                 {QStringLiteral("communitytotal"), qint64(communities.size())},
                                 {QStringLiteral("community"), communityList},
                                 {QStringLiteral("posttotal"), qint64(posts.size())},
                                 {QStringLiteral("post"), postList}});
}

} // namespace devserver::detail
