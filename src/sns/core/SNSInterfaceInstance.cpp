#include "sns/core/SNSInterfaceInstance.h"

#include "shell/core/InterfaceFactory.h"

void SNSInterfaceInstance::registerInterface(InterfaceFactory& registry)
{
    registry.registerDefaultCreator(InterfaceFactory::kSnsInterface, [] { return std::make_shared<SNSInterfaceInstance>(); });
}

std::shared_ptr<SNSInterfaceInstance> SNSInterfaceInstance::singleton()
{
    return std::dynamic_pointer_cast<SNSInterfaceInstance>(InterfaceFactory::factory().snsInterface());
}

bool SNSInterfaceInstance::isInBlackList(quint64 uid) const
{
    std::lock_guard lock(m_mutex);
    return m_blackList.contains(uid);
}

bool SNSInterfaceInstance::isFriendExist(quint64 uid) const
{
    std::lock_guard lock(m_mutex);
    return m_friends.contains(uid);
}

bool SNSInterfaceInstance::isFollowingIt(quint64 uid) const
{
    std::lock_guard lock(m_mutex);
    return m_following.contains(uid);
}

void SNSInterfaceInstance::setBlackList(const QSet<quint64>& uids)
{
    std::lock_guard lock(m_mutex);
    m_blackList = uids;
}

void SNSInterfaceInstance::setFriends(const QSet<quint64>& uids)
{
    std::lock_guard lock(m_mutex);
    m_friends = uids;
}

void SNSInterfaceInstance::setFollowing(const QSet<quint64>& uids)
{
    std::lock_guard lock(m_mutex);
    m_following = uids;
}
