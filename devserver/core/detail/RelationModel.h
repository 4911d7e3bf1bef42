#pragma once

#include <QHash>
#include <QList>
#include <QSet>

#include <functional>
#include <vector>

namespace devserver::detail {

// One follow: whom, since when (seconds since 1970).
struct Follow {
    quint64 uid = 0;
    qint64 time = 0;
};

// One change of a user's follow list, as the change log keeps it.
struct FollowChange {
    enum Type { Followed = 1, Unfollowed = 2 };

    quint64 id = 0; // counts up from kFirstChangeId
    quint64 idol = 0;
    Type type = Followed;
    qint64 time = 0;
};

// One secret love, kept after it is withdrawn for the all-time ranking.
struct SecretLove {
    quint64 lover = 0;
    quint64 loved = 0;
    bool withdrawn = false;
};

// The one relation store: who follows whom and since when, each follower's change log, the
// black lists and the secret loves with their quota. Uids are whatever the callers checked;
// the store keeps relations only.
//
// Not thread-safe: it lives on the backend's state queue.
class RelationModel {
public:
    static constexpr quint64 kFirstChangeId = quint64(1) << 32; // change ids lie above 2^32
    static constexpr int kDefaultLoveQuota = 3;

    // Called after every follow or unfollow that changed something.
    using FollowHandler = std::function<void(quint64 fan, quint64 idol, FollowChange::Type type)>;
    void setFollowHandler(FollowHandler handler) { m_followHandler = std::move(handler); }

    // Each answers whether it changed anything.
    bool follow(quint64 fan, quint64 idol, qint64 time);
    bool unfollow(quint64 fan, quint64 idol, qint64 time);
    bool isFollowing(quint64 fan, quint64 idol) const;
    // Newest first.
    const std::vector<Follow>& idols(quint64 fan) const;
    const std::vector<Follow>& fans(quint64 idol) const;
    // The fan's changes after `time` (seconds), oldest first.
    std::vector<FollowChange> changesAfter(quint64 fan, qint64 time) const;

    bool block(quint64 owner, quint64 other);
    bool unblock(quint64 owner, quint64 other);
    bool isBlocked(quint64 owner, quint64 other) const;
    // In the order they were blocked.
    const QList<quint64>& blackList(quint64 owner) const;

    enum class LoveResult { Done, AtQuota };
    LoveResult love(quint64 lover, quint64 loved);
    bool withdrawLove(quint64 lover, quint64 loved);
    int loveQuota(quint64 lover) const { return m_loveQuotas.value(lover, kDefaultLoveQuota); }
    void setLoveQuota(quint64 lover, int quota) { m_loveQuotas.insert(lover, quota); }
    // Whom the lover loves now, in the order marked.
    QList<quint64> lovedBy(quint64 lover) const;
    // How many love `loved` now (or ever, with `history`).
    int loverCount(quint64 loved, bool history) const;
    // Every loved uid with at least one lover now (or ever), with the count.
    QHash<quint64, int> loverCounts(bool history) const;

private:
    static void insertNewestFirst(std::vector<Follow>& list, Follow follow);
    static bool eraseUid(std::vector<Follow>& list, quint64 uid);

    QHash<quint64, std::vector<Follow>> m_idols; // by fan
    QHash<quint64, std::vector<Follow>> m_fans;  // by idol
    QHash<quint64, QSet<quint64>> m_following;   // by fan: whom, for lookups
    QHash<quint64, std::vector<FollowChange>> m_changes; // by fan, oldest first
    quint64 m_nextChangeId = kFirstChangeId;
    QHash<quint64, QList<quint64>> m_blackLists; // by owner
    std::vector<SecretLove> m_loves;
    QHash<quint64, int> m_loveQuotas;
    FollowHandler m_followHandler;
};

} // namespace devserver::detail
