#include "backpack/core/RankListCache.h"

#include "backpack/core/RankingListNetManager.h"

#include <utility>

RankListCache& RankListCache::shareInstance()
{
    static RankListCache cache;
    return cache;
}

void RankListCache::createNetRequestmanager()
{
    std::lock_guard lock(m_mutex);
    if (!m_netManager)
        m_netManager = std::make_shared<RankingListNetManager>();
}

std::shared_ptr<RankingListNetManager> RankListCache::netManager() const
{
    std::lock_guard lock(m_mutex);
    return m_netManager;
}

void RankListCache::setNetManager(std::shared_ptr<RankingListNetManager> manager)
{
    std::shared_ptr<RankingListNetManager> previous;
    {
        std::lock_guard lock(m_mutex);
        previous = std::exchange(m_netManager, std::move(manager));
    }
    // Destroyed outside the lock: it cancels its requests, whose owners may ask for it.
}
