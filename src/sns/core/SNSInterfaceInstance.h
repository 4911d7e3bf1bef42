#pragma once

#include "shell/core/BaseInterface.h"

#include <QSet>

#include <memory>
#include <mutex>

class InterfaceFactory;

// The friends module's interface object as the messages read it: whether a user is on the login
// user's black list, a friend, or followed. Kept in memory here, empty until the friends module
// fills them from its stores (tests set them). Any thread.
class SNSInterfaceInstance : public BaseInterface {
public:
    // Registers the creator of this interface, unless one is registered already.
    static void registerInterface(InterfaceFactory& registry);
    // The registry's friends interface object; nothing when the slot holds another kind.
    static std::shared_ptr<SNSInterfaceInstance> singleton();

    virtual bool isInBlackList(quint64 uid) const;
    virtual bool isFriendExist(quint64 uid) const;
    virtual bool isFollowingIt(quint64 uid) const;

    // Replace each list whole.
    void setBlackList(const QSet<quint64>& uids);
    void setFriends(const QSet<quint64>& uids);
    void setFollowing(const QSet<quint64>& uids);

private:
    mutable std::mutex m_mutex;
    QSet<quint64> m_blackList; // guarded by m_mutex
    QSet<quint64> m_friends;   // guarded by m_mutex
    QSet<quint64> m_following; // guarded by m_mutex
};
