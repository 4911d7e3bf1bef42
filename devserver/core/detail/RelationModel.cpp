#include "devserver/core/detail/RelationModel.h"

#include <algorithm>

namespace devserver::detail {

namespace {

const std::vector<Follow> kNoFollows;
const QList<quint64> kNobody;

} // namespace

void RelationModel::insertNewestFirst(std::vector<Follow>& list, Follow follow)
{
    // Follows come in time order as a rule, so the place is nearly always the front.
    const auto place = std::find_if(list.begin(), list.end(), [&](const Follow& other) { return other.time <= follow.time; });
    list.insert(place, follow);
}

bool RelationModel::eraseUid(std::vector<Follow>& list, quint64 uid)
{
    return std::erase_if(list, [uid](const Follow& follow) { return follow.uid == uid; }) > 0;
}

bool RelationModel::follow(quint64 fan, quint64 idol, qint64 time)
{
    if (isFollowing(fan, idol))
        return false;
    m_following[fan].insert(idol);
    insertNewestFirst(m_idols[fan], Follow{idol, time});
    insertNewestFirst(m_fans[idol], Follow{fan, time});
    m_changes[fan].push_back(FollowChange{m_nextChangeId++, idol, FollowChange::Followed, time});
    if (m_followHandler)
        m_followHandler(fan, idol, FollowChange::Followed);
    return true;
}

bool RelationModel::unfollow(quint64 fan, quint64 idol, qint64 time)
{
    auto idols = m_idols.find(fan);
    if (idols == m_idols.end() || !eraseUid(*idols, idol))
        return false;
    m_following[fan].remove(idol);
    eraseUid(m_fans[idol], fan);
    m_changes[fan].push_back(FollowChange{m_nextChangeId++, idol, FollowChange::Unfollowed, time});
    if (m_followHandler)
        m_followHandler(fan, idol, FollowChange::Unfollowed);
    return true;
}

bool RelationModel::isFollowing(quint64 fan, quint64 idol) const
{
    const auto following = m_following.constFind(fan);
    return following != m_following.constEnd() && following->contains(idol);
}

const std::vector<Follow>& RelationModel::idols(quint64 fan) const
{
    const auto found = m_idols.constFind(fan);
    return found == m_idols.constEnd() ? kNoFollows : *found;
}

const std::vector<Follow>& RelationModel::fans(quint64 idol) const
{
    const auto found = m_fans.constFind(idol);
    return found == m_fans.constEnd() ? kNoFollows : *found;
}

std::vector<FollowChange> RelationModel::changesAfter(quint64 fan, qint64 time) const
{
    std::vector<FollowChange> after;
    for (const FollowChange& change : m_changes.value(fan))
        if (change.time > time)
            after.push_back(change);
    return after;
}

bool RelationModel::block(quint64 owner, quint64 other)
{
    QList<quint64>& list = m_blackLists[owner];
    if (list.contains(other))
        return false;
    list.append(other);
    return true;
}

bool RelationModel::unblock(quint64 owner, quint64 other)
{
    return m_blackLists[owner].removeOne(other);
}

bool RelationModel::isBlocked(quint64 owner, quint64 other) const
{
    return blackList(owner).contains(other);
}

const QList<quint64>& RelationModel::blackList(quint64 owner) const
{
    const auto found = m_blackLists.constFind(owner);
    return found == m_blackLists.constEnd() ? kNobody : *found;
}

RelationModel::LoveResult RelationModel::love(quint64 lover, quint64 loved)
{
    const QList<quint64> now = lovedBy(lover);
    if (now.contains(loved))
        return LoveResult::Done;
    if (now.size() >= loveQuota(lover))
        return LoveResult::AtQuota;
    m_loves.push_back(SecretLove{lover, loved, false});
    return LoveResult::Done;
}

bool RelationModel::withdrawLove(quint64 lover, quint64 loved)
{
    for (SecretLove& love : m_loves) {
        if (love.lover == lover && love.loved == loved && !love.withdrawn) {
            love.withdrawn = true;
            return true;
        }
    }
    return false;
}

QList<quint64> RelationModel::lovedBy(quint64 lover) const
{
    QList<quint64> loved;
    for (const SecretLove& love : m_loves)
        if (love.lover == lover && !love.withdrawn)
            loved.append(love.loved);
    return loved;
}

int RelationModel::loverCount(quint64 loved, bool history) const
{
    return loverCounts(history).value(loved);
}

QHash<quint64, int> RelationModel::loverCounts(bool history) const
{
    // All time counts each lover once, however often the love was withdrawn and marked again.
    QHash<quint64, QSet<quint64>> lovers;
    for (const SecretLove& love : m_loves)
        if (history || !love.withdrawn)
            lovers[love.loved].insert(love.lover);
    QHash<quint64, int> counts;
    for (auto it = lovers.cbegin(); it != lovers.cend(); ++it)
        counts.insert(it.key(), int(it.value().size()));
    return counts;
}

} // namespace devserver::detail
