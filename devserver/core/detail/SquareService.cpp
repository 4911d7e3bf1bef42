#include "devserver/core/detail/SquareService.h"

#include "devserver/core/detail/CommunityLifeService.h"
#include "devserver/core/detail/ForumWire.h"
#include "devserver/core/detail/Replies.h"

#include <QJsonArray>
#include <QUrlQuery>

namespace devserver::detail {

using namespace forum;
using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

namespace {

constexpr int kSquareIndexPosts = 5;
constexpr int kSquareIndexCommunities = 6;
constexpr int kSquareIndexTeams = 6;

QJsonObject squareListPage(const QJsonArray& list, quint64 total)
{
    return QJsonObject{{QStringLiteral("total"), qint64(total)}, {QStringLiteral("list"), list}};
}

std::optional<QString> squareQueryText(const HttpRequest& request, const QString& name)
{
    if (!request.query().hasQueryItem(name))
        return std::nullopt;
    return request.query().queryItemValue(name, QUrl::FullyDecoded);
}

} // namespace

void SquareService::addRoutes(SquareRoutes& routes)
{
    const QString api = CommunityLifeService::kApi;
    routes.add("GET", QStringLiteral("/api/square/index"),
               [this](const HttpRequest&, Session& session) { return jsonReply(index(session.uid)); });
    routes.addOpenPrefix("GET", kCampaignPrefix, [this](const HttpRequest& request) { return campaign(request); });
    routes.add("GET", api + QStringLiteral("community/tags"), [this](const HttpRequest& request, Session&) { return tags(request); });
    routes.addPrefix("GET", api + QStringLiteral("community/categories/page/"),
                     [this](const HttpRequest& request, Session&) { return categories(request); });
    routes.add("GET", api + QStringLiteral("community/hots"),
               [this](const HttpRequest& request, Session& session) { return hots(request, session); });
    routes.add("GET", api + QStringLiteral("community/recommend"),
               [this](const HttpRequest& request, Session& session) { return recommended(request, session); });
    routes.addPrefix("GET", api + QStringLiteral("community/kinds/category/"),
                     [this](const HttpRequest& request, Session& session) { return ofCategory(request, session); });
    routes.addPrefix("GET", api + QStringLiteral("community/joined/page/"),
                     [this](const HttpRequest& request, Session& session) { return joined(request, session); });
    routes.addPrefix("GET", api + QStringLiteral("users/"),
                     [this](const HttpRequest& request, Session& session) { return usersLists(request, session); });
    routes.add("GET", api + QStringLiteral("communities"),
               [this](const HttpRequest& request, Session& session) { return search(request, session); });
    routes.add("POST", api + QStringLiteral("community/search_hot_words"),
               [this](const HttpRequest& request, Session&) { return hotWords(request); });
}

QJsonObject SquareService::index(quint64 viewer)
{
    const ForumWire wire(m_forum, viewer);
    QJsonArray banner;
    if (m_welcomeAudience && m_welcomeAudience(viewer))
        banner.append(QJsonObject{{QStringLiteral("avatar"), kWelcomeBannerPicture},
                                  {QStringLiteral("type"), QStringLiteral("welcome")},
                                  {QStringLiteral("scope_id"), 0},
                                  {QStringLiteral("name"), kWelcomeBannerName}});
    const qsizetype welcomeBanners = banner.size();
    QJsonArray teams;
    const auto& teamRankings = m_forum.teamRankings();
    std::vector<quint64> teamIds = teamRankings.empty() ? std::vector<quint64>() : teamRankings.back().ids;
    for (quint64 id : teamIds) {
        const ForumTeam* team = m_forum.team(id);
        if (!team || team->status != kApproved)
            continue;
        if (teams.size() < kSquareIndexTeams)
            teams.append(wire.teamInfo(*team));
        // A banner is a picture: a team without one (avatar 0) is no banner.
        if (banner.size() < welcomeBanners + 2 && team->avatar != 0)
            banner.append(QJsonObject{{QStringLiteral("avatar"), QString::number(team->avatar)},
                                      {QStringLiteral("type"), QStringLiteral("team")},
                                      {QStringLiteral("scope_id"), qint64(team->id)},
                                      {QStringLiteral("name"), team->name}});
    }
    QJsonArray communities;
    const std::vector<quint64> hot = m_model.rankings().empty() ? std::vector<quint64>() : m_model.rankings().back().ids;
    for (quint64 id : hot) {
        const ForumCommunity* community = m_forum.community(id);
        if (!community)
            continue;
        if (communities.size() < kSquareIndexCommunities)
            communities.append(wire.community(*community));
        if (banner.size() < welcomeBanners + 4 && !community->avatar.isEmpty())
            banner.append(QJsonObject{{QStringLiteral("avatar"), community->avatar},
                                      {QStringLiteral("type"), QStringLiteral("community")},
                                      {QStringLiteral("scope_id"), qint64(community->id)},
                                      {QStringLiteral("name"), community->name}});
    }
    QJsonArray posts;
    const auto& postRankings = m_forum.postRankings();
    if (!postRankings.empty())
        for (quint64 id : postRankings.back().ids) {
            if (posts.size() >= kSquareIndexPosts)
                break;
            if (const ForumItem* item = m_forum.findKind(id, kPost))
                posts.append(wire.post(*item));
        }
    return QJsonObject{{QStringLiteral("banner"), banner},
                       {QStringLiteral("posts"), posts},
                       {QStringLiteral("communities"), communities},
                       {QStringLiteral("teams"), teams}};
}

HttpResponse SquareService::campaign(const HttpRequest& request)
{
    const auto segments = squareSegments(request, kCampaignPrefix);
    if (!segments || segments->size() != 1 || !squareId(segments->at(0)))
        return m_model.badInput(QStringLiteral("学校编号有误"));
    if (m_model.campaignEmpty())
        return HttpResponse::bytes({}, "application/json");
    const bool open = m_model.campaignOpen() && *squareId(segments->at(0)) == m_forum.directory().unit().id;
    return jsonReply(QJsonObject{{QStringLiteral("count"), open ? 1 : 0}});
}

HttpResponse SquareService::tags(const HttpRequest& request)
{
    const SquarePaging paging(request);
    if (!paging.ok())
        return m_model.badInput(QStringLiteral("page 或 size 有误"));
    std::vector<const SquareTag*> all;
    for (const auto& [id, tag] : m_model.tags())
        all.push_back(&tag);
    QJsonArray list;
    for (const SquareTag* tag : paging.slice(all))
        list.append(QJsonObject{{QStringLiteral("id"), qint64(tag->id)}, {QStringLiteral("name"), tag->name}});
    return jsonReply(squareListPage(list, all.size()));
}

HttpResponse SquareService::categories(const HttpRequest& request)
{
    // P/size/S: read for form only; the form asks one and needs them all.
    const auto segments = squareSegments(request, CommunityLifeService::kApi + QStringLiteral("community/categories/page/"));
    const bool shaped = segments && segments->size() == 3 && segments->at(1) == QLatin1String("size");
    if (!shaped || !SquarePaging(segments->at(0), segments->at(2)).ok())
        return m_model.badInput(QStringLiteral("路径有误"));
    QJsonArray list;
    for (const auto& [id, category] : m_model.categories())
        list.append(QJsonObject{{QStringLiteral("id"), qint64(id)},
                                {QStringLiteral("name"), category.name},
                                {QStringLiteral("intro"), category.intro},
                                {QStringLiteral("avatar"), category.avatar}});
    return jsonReply(squareListPage(list, m_model.categories().size()));
}

QJsonObject SquareService::page(const std::vector<quint64>& ids, const SquarePaging& paging, quint64 viewer)
{
    const ForumWire wire(m_forum, viewer);
    QJsonArray list;
    for (quint64 id : paging.slice(ids))
        if (const ForumCommunity* community = m_forum.community(id))
            list.append(wire.community(*community));
    return squareListPage(list, ids.size());
}

HttpResponse SquareService::hots(const HttpRequest& request, const Session& session)
{
    const SquarePaging paging(request);
    std::optional<quint64> ghost = 0;
    if (const auto text = squareQueryText(request, QStringLiteral("ghost_v")))
        ghost = squareId(*text);
    if (!paging.ok() || !ghost)
        return m_model.badInput(QStringLiteral("page、size 或 ghost_v 有误"));
    const auto& rankings = m_model.rankings();
    if (rankings.empty())
        m_model.rerank();
    const CommunityRanking* ranking = &m_model.rankings().back();
    if (*ghost != 0) {
        ranking = nullptr;
        for (const CommunityRanking& kept : m_model.rankings())
            if (kept.version == *ghost)
                ranking = &kept;
        if (!ranking)
            return m_model.refusal(404, square_code::kUnknown, QStringLiteral("这个版本已经不在了"));
    }
    std::vector<quint64> ids;
    for (quint64 id : ranking->ids)
        if (m_forum.community(id))
            ids.push_back(id);
    QJsonObject reply = page(ids, paging, session.uid);
    reply.insert(QStringLiteral("ghost_v"), qint64(ranking->version));
    reply.insert(QStringLiteral("latest_v"), qint64(m_model.rankings().back().version));
    return jsonReply(reply);
}

HttpResponse SquareService::recommended(const HttpRequest& request, const Session& session)
{
    const SquarePaging paging(request);
    if (!paging.ok())
        return m_model.badInput(QStringLiteral("page 或 size 有误"));
    std::vector<quint64> ids;
    for (const auto& [id, community] : m_forum.communities())
        if (!community.roles.contains(session.uid))
            ids.push_back(id);
    // Why each is recommended, in turn: a fellow member, shared tags, a related community, and
    // a reason this client does not know yet.
    static const QStringList kSources{QStringLiteral("user"), QStringLiteral("tags"), QStringLiteral("community"),
                                      QStringLiteral("activity")};
    const ForumWire wire(m_forum, session.uid);
    QJsonArray list;
    const std::vector<quint64> slice = paging.slice(ids);
    for (size_t i = 0; i < slice.size(); ++i) {
        const ForumCommunity& community = *m_forum.community(slice[i]);
        QJsonObject record = wire.community(community);
        const QString type = kSources.at(int((slice[i]) % kSources.size()));
        QJsonObject source{{QStringLiteral("type"), type}};
        if (type == QLatin1String("user") && !community.roles.empty())
            source.insert(QStringLiteral("user"), wire.user(community.roles.begin()->first));
        // The name of the tag the community shares with the asker: its first one here.
        if (const QStringList tags = tagNamesOf(community.id); type == QLatin1String("tags") && !tags.isEmpty())
            source.insert(QStringLiteral("tags"), tags.first());
        if (type == QLatin1String("community")) {
            const auto next = m_forum.communities().upper_bound(community.id);
            const ForumCommunity& related = next == m_forum.communities().end() ? m_forum.communities().begin()->second : next->second;
            source.insert(QStringLiteral("community"),
                          QJsonObject{{QStringLiteral("id"), qint64(related.id)}, {QStringLiteral("name"), related.name}});
        }
        record.insert(QStringLiteral("source"), source);
        list.append(record);
    }
    return jsonReply(squareListPage(list, ids.size()));
}

HttpResponse SquareService::ofCategory(const HttpRequest& request, const Session& session)
{
    // {id}/page/P/size/S
    const auto segments = squareSegments(request, CommunityLifeService::kApi + QStringLiteral("community/kinds/category/"));
    const bool shaped = segments && segments->size() == 5 && segments->at(1) == QLatin1String("page")
                        && segments->at(3) == QLatin1String("size");
    // A plain number, not an optional: the Release tree's uninitialised-value warning trips on it.
    quint64 category = 0;
    const bool known = shaped && squareIdInto(segments->at(0), &category);
    const SquarePaging paging(shaped ? segments->at(2) : QString(), shaped ? segments->at(4) : QString());
    if (!known || !paging.ok())
        return m_model.badInput(QStringLiteral("路径有误"));
    if (!m_model.categories().contains(category))
        return m_model.refusal(404, square_code::kUnknown, QStringLiteral("没有这个分类"));
    std::vector<quint64> ids;
    for (const auto& [id, community] : m_forum.communities())
        if (m_model.extrasOf(id).categories.contains(category))
            ids.push_back(id);
    return jsonReply(page(ids, paging, session.uid));
}

std::vector<quint64> SquareService::communitiesOf(quint64 uid, bool managedOnly) const
{
    std::vector<quint64> ids;
    for (const auto& [id, community] : m_forum.communities()) {
        const auto role = community.roles.find(uid);
        if (role == community.roles.end())
            continue;
        if (!managedOnly || role->second == kCommunityCreator || role->second == kCommunityManager)
            ids.push_back(id);
    }
    return ids;
}

HttpResponse SquareService::joined(const HttpRequest& request, const Session& session)
{
    // P/size/S
    const auto segments = squareSegments(request, CommunityLifeService::kApi + QStringLiteral("community/joined/page/"));
    const bool shaped = segments && segments->size() == 3 && segments->at(1) == QLatin1String("size");
    const SquarePaging paging(shaped ? segments->at(0) : QString(), shaped ? segments->at(2) : QString());
    if (!paging.ok())
        return m_model.badInput(QStringLiteral("路径有误"));
    return jsonReply(page(communitiesOf(session.uid, false), paging, session.uid));
}

HttpResponse SquareService::usersLists(const HttpRequest& request, const Session& session)
{
    // {uid}/community/{joined,control}
    const auto segments = squareSegments(request, CommunityLifeService::kApi + QStringLiteral("users/"));
    const bool shaped = segments && segments->size() == 3 && segments->at(1) == QLatin1String("community")
                        && (segments->at(2) == QLatin1String("joined") || segments->at(2) == QLatin1String("control"));
    if (!shaped)
        return m_model.badInput(QStringLiteral("路径有误"));
    const auto uid = squareId(segments->at(0));
    const SquarePaging paging(request);
    if (!uid || !paging.ok())
        return m_model.badInput(QStringLiteral("编号、page 或 size 有误"));
    if (*uid != session.uid)
        return m_model.refusal(403, square_code::kNotAllowed, QStringLiteral("只能看自己的团体"));
    return jsonReply(page(communitiesOf(*uid, segments->at(2) == QLatin1String("control")), paging, session.uid));
}

QStringList SquareService::tagNamesOf(quint64 community) const
{
    QStringList names;
    for (quint64 tag : m_model.extrasOf(community).tags)
        if (const auto found = m_model.tags().find(tag); found != m_model.tags().end())
            names << found->second.name;
    return names;
}

HttpResponse SquareService::search(const HttpRequest& request, const Session& session)
{
    const SquarePaging paging(request);
    const QString filter = squareQueryText(request, QStringLiteral("filter")).value_or(QString());
    const QString value = squareQueryText(request, QStringLiteral("value")).value_or(QString()).trimmed();
    if (!paging.ok() || (filter != QLatin1String("category") && filter != QLatin1String("hotword")) || value.isEmpty())
        return m_model.badInput(QStringLiteral("filter、value、page 或 size 有误"));
    std::vector<quint64> ids;
    QJsonArray words;
    if (filter == QLatin1String("category")) {
        const auto category = squareId(value);
        if (!category)
            return m_model.badInput(QStringLiteral("分类编号有误"));
        const auto found = m_model.categories().find(*category);
        if (found == m_model.categories().end())
            return m_model.refusal(404, square_code::kUnknown, QStringLiteral("没有这个分类"));
        words.append(found->second.name);
        for (const auto& [id, community] : m_forum.communities())
            if (m_model.extrasOf(id).categories.contains(*category))
                ids.push_back(id);
    } else {
        // Every word of the value (split at blanks) that some community's name, intro or tag
        // holds: a recommendation's tag searches for its communities.
        const QStringList asked = value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const auto& [id, community] : m_forum.communities()) {
            const QStringList tags = tagNamesOf(id);
            bool hit = false;
            for (const QString& word : asked) {
                if (community.name.contains(word, Qt::CaseInsensitive) || community.intro.contains(word, Qt::CaseInsensitive)
                    || tags.contains(word, Qt::CaseInsensitive)) {
                    hit = true;
                    if (!words.contains(word))
                        words.append(word);
                }
            }
            if (hit)
                ids.push_back(id);
        }
    }
    QJsonObject reply = page(ids, paging, session.uid);
    reply.insert(QStringLiteral("words"), words);
    return jsonReply(reply);
}

HttpResponse SquareService::hotWords(const HttpRequest& request)
{
    const SquarePaging paging(request);
    if (!paging.ok())
        return m_model.badInput(QStringLiteral("page 或 size 有误"));
    QJsonArray list;
    for (const SquareHotWord& word : paging.slice(m_model.hotWords()))
        list.append(QJsonObject{{QStringLiteral("keywords"), word.keywords}, {QStringLiteral("hits"), qint64(word.hits)}});
    return jsonReply(squareListPage(list, m_model.hotWords().size()));
}

} // namespace devserver::detail
