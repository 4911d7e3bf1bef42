#pragma once

#include <QList>
#include <QSet>
#include <QtGlobal>

namespace devserver::detail {

// What the guide and the searches need of the relation store: filing the people a user asked
// to be friends with into the user's friend group 0 ("我的好友"), and whether one user follows
// another. The relation store implements it; LocalFriendFiling stands in until it does.
class FriendFiling {
public:
    virtual ~FriendFiling() = default;
    virtual void fileIntoDefaultGroup(quint64 owner, const QList<quint64>& friends) = 0;
    virtual bool isFollowing(quint64 follower, quint64 followed) const = 0;
};

// Group-0 memberships kept on their own; filing a friend also follows them.
//
// Not thread-safe: it lives on the backend's state queue.
class LocalFriendFiling : public FriendFiling {
public:
    void fileIntoDefaultGroup(quint64 owner, const QList<quint64>& friends) override
    {
        for (quint64 uid : friends)
            m_filed.insert(qMakePair(owner, uid));
    }
    bool isFollowing(quint64 follower, quint64 followed) const override
    {
        return m_filed.contains(qMakePair(follower, followed));
    }

private:
    QSet<QPair<quint64, quint64>> m_filed;
};

} // namespace devserver::detail
