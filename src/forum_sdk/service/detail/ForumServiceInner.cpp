#include "forum_sdk/service/detail/ForumServiceInner.h"

#include "forum_sdk/ForumServiceManager.h"

#include "platform/NotificationCenter.h"

#include <algorithm>

void ForumServiceInner::initWithManager(const std::weak_ptr<ForumServiceManager>& manager)
{
    m_serviceManager = manager;
    // The registration ends with the service.
    platform::NotificationCenter::defaultCenter().addObserver<ForumServiceInner>(
        ForumServiceManager::kForumSdkStopNotification, weak_from_this(),
        [](ForumServiceInner& service, const platform::Notification&) { service.cancelAllNetRequestOperations(); });
}

void ForumServiceInner::cancelAllNetRequestOperations()
{
    std::vector<OperationPtr> operations;
    {
        std::lock_guard lock(m_mutex);
        operations.swap(m_netRequestOperations);
    }
    for (const OperationPtr& operation : operations)
        operation->cancel();
}

void ForumServiceInner::forumSdkCallback()
{
    const std::shared_ptr<ForumServiceManager> manager = serviceManager();
    const std::shared_ptr<ForumSDKConfiguration> configuration = manager ? manager->forumSDKConfiguration() : nullptr;
    if (const std::shared_ptr<ForumSdkOutEventCallback> client = configuration ? configuration->clientService() : nullptr)
        client->forumSdkClientOutCallBack(ForumSdkOutEventCallback::kForumSdkEventBaseService, QVariant(), QVariant());
}

std::vector<ForumServiceInner::OperationPtr> ForumServiceInner::netRequestOperations() const
{
    std::lock_guard lock(m_mutex);
    return m_netRequestOperations;
}

void ForumServiceInner::keep(const std::shared_ptr<Slot>& slot, const OperationPtr& operation)
{
    if (!operation)
        return;
    std::lock_guard lock(m_mutex);
    // An operation that ended before it could be listed (its blocks ran on the main queue while
    // another thread issued it) is not listed at all.
    std::erase_if(m_netRequestOperations, [](const OperationPtr& kept) { return kept->isFinished(); });
    if (slot->ended || operation->isFinished())
        return;
    slot->operation = operation;
    m_netRequestOperations.push_back(operation);
}

void ForumServiceInner::forget(const std::shared_ptr<Slot>& slot)
{
    std::lock_guard lock(m_mutex);
    slot->ended = true;
    if (const OperationPtr operation = slot->operation.lock())
        std::erase(m_netRequestOperations, operation);
}
