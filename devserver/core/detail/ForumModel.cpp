#include "devserver/core/detail/ForumModel.h"

#include "platform/Clock.h"

#include <algorithm>

namespace devserver::detail {

using namespace forum;

namespace {

// Adds the newest ranking, forgetting the oldest beyond the kept ones.
void keepRanking(std::deque<ForumRanking>& rankings, ForumRanking ranking)
{
    rankings.push_back(std::move(ranking));
    while (rankings.size() > ForumModel::kKeptRankings)
        rankings.pop_front();
}

const ForumRanking* rankingOfVersion(const std::deque<ForumRanking>& rankings, std::optional<quint64> version)
{
    if (!version || *version == 0)
        return &rankings.back();
    const auto kept = std::find_if(rankings.begin(), rankings.end(),
                                   [&](const ForumRanking& candidate) { return candidate.version == *version; });
    return kept == rankings.end() ? nullptr : &*kept;
}

} // namespace

qint64 ForumModel::nextTime()
{
    m_lastTime = std::max(platform::Clock::shared().nowMSecsSinceEpoch(), m_lastTime + 1);
    return m_lastTime;
}

ForumItem& ForumModel::add(ForumItem item)
{
    if (item.id == 0)
        item.id = ++m_lastItemId;
    m_lastItemId = std::max(m_lastItemId, item.id);
    m_lastTime = std::max(m_lastTime, item.time);
    if (item.active < item.time)
        item.active = item.time;
    const quint64 id = item.id;
    auto placed = m_items.insert_or_assign(id, std::move(item)).first;
    const ForumItem& stored = placed->second;
    auto index = [this, &stored](int regionType, quint64 regionId) {
        auto& ids = m_regions[qMakePair(regionType, regionId)];
        const auto at = std::upper_bound(ids.begin(), ids.end(), stored.time, [this](qint64 time, quint64 other) {
            return time < m_items.at(other).time;
        });
        ids.insert(at, stored.id);
    };
    index(stored.regionType, stored.regionId);
    for (quint64 topic : stored.topics)
        index(kTopic, topic);
    return placed->second;
}

ForumItem* ForumModel::find(quint64 id)
{
    const auto it = m_items.find(id);
    return it == m_items.end() ? nullptr : &it->second;
}

ForumItem* ForumModel::findKind(quint64 id, int kind)
{
    ForumItem* item = find(id);
    return item && item->kind == kind ? item : nullptr;
}

std::vector<const ForumItem*> ForumModel::region(int regionType, quint64 regionId) const
{
    std::vector<const ForumItem*> found;
    const auto it = m_regions.constFind(qMakePair(regionType, regionId));
    if (it == m_regions.cend())
        return found;
    found.reserve(it->size());
    for (auto id = it->crbegin(); id != it->crend(); ++id)
        found.push_back(&m_items.at(*id));
    return found;
}

QList<quint64> ForumModel::remove(quint64 id)
{
    QList<quint64> removed;
    const auto it = m_items.find(id);
    if (it == m_items.end())
        return removed;
    // What answers it goes with it: a post's floors, a floor's or news item's comments.
    const int answers = it->second.kind == kPost ? kFloors : it->second.kind == kFloor ? kFloorComments
                      : isNewsKind(it->second.kind)  ? kNewsComments
                                                     : 0;
    if (answers != 0) {
        const auto children = m_regions.value(qMakePair(answers, id));
        for (quint64 child : children)
            removed += remove(child);
        m_regions.remove(qMakePair(answers, id));
    }
    auto unindex = [this, id](int regionType, quint64 regionId) {
        auto found = m_regions.find(qMakePair(regionType, regionId));
        if (found != m_regions.end())
            found->erase(std::remove(found->begin(), found->end(), id), found->end());
    };
    unindex(it->second.regionType, it->second.regionId);
    for (quint64 topic : it->second.topics)
        unindex(kTopic, topic);
    m_items.erase(it);
    removed.append(id);
    return removed;
}

ForumItem* ForumModel::rootOf(const ForumItem& item)
{
    if (item.kind == kFloor)
        return findKind(item.regionId, kPost);
    if (item.kind == kComment) {
        ForumItem* answered = find(item.regionId);
        return answered ? (answered->kind == kFloor ? rootOf(*answered) : answered) : nullptr;
    }
    return find(item.id);
}

void ForumModel::touch(ForumItem& item, qint64 time)
{
    item.active = std::max(item.active, time);
    if (item.kind == kFloor || item.kind == kComment) {
        if (ForumItem* answered = find(item.regionId))
            touch(*answered, time);
    }
}

quint64 ForumModel::liveAnswers(const ForumItem& item) const
{
    const auto answersIn = [this](int regionType, quint64 id) {
        return quint64(m_regions.value(qMakePair(regionType, id)).size());
    };
    switch (item.kind) {
    case kPost: {
        // The client raises a post's count for a floor and for a floor's comment alike.
        const auto floors = m_regions.constFind(qMakePair(int(kFloors), item.id));
        if (floors == m_regions.cend())
            return 0;
        quint64 answers = quint64(floors->size());
        for (const quint64 floor : *floors)
            answers += answersIn(kFloorComments, floor);
        return answers;
    }
    case kFloor:
        return answersIn(kFloorComments, item.id);
    default:
        return isNewsKind(item.kind) ? answersIn(kNewsComments, item.id) : 0;
    }
}

ForumTeam* ForumModel::team(quint64 id)
{
    const auto it = m_teams.find(id);
    return it == m_teams.end() ? nullptr : &it->second;
}

ForumCommunity* ForumModel::community(quint64 id)
{
    const auto it = m_communities.find(id);
    return it == m_communities.end() ? nullptr : &it->second;
}

int ForumModel::scopeRole(int regionType, quint64 regionId, quint64 uid)
{
    auto roleIn = [uid](const std::map<quint64, int>& roles) {
        const auto role = roles.find(uid);
        return role == roles.end() ? 0 : role->second;
    };
    if (regionType == kTeam) {
        const ForumTeam* found = team(regionId);
        return found ? roleIn(found->roles) : 0;
    }
    if (regionType == kCommunity) {
        const ForumCommunity* found = community(regionId);
        return found ? roleIn(found->roles) : 0;
    }
    return 0;
}

bool ForumModel::mayRemove(const ForumItem& item, quint64 uid)
{
    if (item.author == uid)
        return true;
    const ForumItem* root = rootOf(item);
    if (!root)
        return false;
    if (root->author == uid && root->kind == kPost)
        return true;
    if (root->kind != kPost)
        return false;
    const int role = scopeRole(root->regionType, root->regionId, uid);
    return root->regionType == kTeam ? role == kTeamManager || role == kTeamCreator
                                     : role == kCommunityCreator || role == kCommunityManager;
}

std::vector<const ForumItem*> ForumModel::subscribed(quint64 uid) const
{
    std::vector<const ForumItem*> posts;
    auto gather = [&](int regionType, quint64 regionId) {
        const auto found = region(regionType, regionId);
        posts.insert(posts.end(), found.begin(), found.end());
    };
    for (const auto& [id, team] : m_teams)
        if (team.status == kApproved && team.roles.count(uid))
            gather(kTeam, id);
    for (const auto& [id, community] : m_communities)
        if (community.roles.count(uid))
            gather(kCommunity, id);
    std::sort(posts.begin(), posts.end(), [](const ForumItem* a, const ForumItem* b) {
        return a->active != b->active ? a->active > b->active : a->id > b->id;
    });
    return posts;
}

void ForumModel::settleApprovals(qint64 now)
{
    for (auto& [id, team] : m_teams) {
        if (team.status == kPending && team.approveAt != 0 && team.approveAt <= now) {
            team.status = kApproved;
            teamDecided(team);
        }
    }
}

void ForumModel::addReply(quint64 to, const ForumBoxEntry& entry)
{
    if (to == entry.from || !knowsUser(to))
        return;
    ForumBoxes& box = m_boxes[to];
    box.replies.push_back(entry);
    ++box.unreadReplies;
    box.latest = QStringLiteral("reply");
}

void ForumModel::addPraise(quint64 to, const ForumBoxEntry& entry)
{
    if (to == entry.from || !knowsUser(to))
        return;
    ForumBoxes& box = m_boxes[to];
    box.praises.push_back(entry);
    ++box.unreadPraises;
    box.latest = QStringLiteral("praise");
}

void ForumModel::addMention(quint64 to, const ForumBoxEntry& entry)
{
    if (to == entry.from || !knowsUser(to))
        return;
    ForumBoxes& box = m_boxes[to];
    box.mentions.push_back(entry);
    ++box.unreadMentions;
    box.latest = QStringLiteral("mention");
}

QList<quint64> ForumModel::mentioned(const QString& atUids) const
{
    QList<quint64> uids;
    for (const QString& part : atUids.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const quint64 uid = part.trimmed().toULongLong(&ok);
        if (ok && knowsUser(uid) && !uids.contains(uid))
            uids.append(uid);
    }
    return uids;
}

quint64 ForumModel::rerankPosts()
{
    ForumRanking ranking{++m_lastPostVersion, {}};
    std::vector<const ForumItem*> hot;
    for (const auto& [id, item] : m_items)
        if (item.kind == kPost && item.heat > 0)
            hot.push_back(&item);
    std::stable_sort(hot.begin(), hot.end(), [](const ForumItem* a, const ForumItem* b) {
        return a->heat != b->heat ? a->heat > b->heat : a->time > b->time;
    });
    for (const ForumItem* item : hot)
        ranking.ids.push_back(item->id);
    keepRanking(m_postRankings, std::move(ranking));
    return m_lastPostVersion;
}

quint64 ForumModel::rerankTeams()
{
    ForumRanking ranking{++m_lastTeamVersion, {}};
    std::vector<const ForumTeam*> hot;
    for (const auto& [id, team] : m_teams)
        if (team.status == kApproved && team.heat > 0)
            hot.push_back(&team);
    std::stable_sort(hot.begin(), hot.end(), [](const ForumTeam* a, const ForumTeam* b) {
        return a->heat != b->heat ? a->heat > b->heat : a->id < b->id;
    });
    for (const ForumTeam* team : hot)
        ranking.ids.push_back(team->id);
    keepRanking(m_teamRankings, std::move(ranking));
    return m_lastTeamVersion;
}

const ForumRanking* ForumModel::postRanking(std::optional<quint64> version)
{
    if (m_postRankings.empty())
        rerankPosts();
    return rankingOfVersion(m_postRankings, version);
}

const ForumRanking* ForumModel::teamRanking(std::optional<quint64> version)
{
    if (m_teamRankings.empty())
        rerankTeams();
    return rankingOfVersion(m_teamRankings, version);
}

} // namespace devserver::detail
