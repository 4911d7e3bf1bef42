#include "lottery/net/LotteryCache.h"

LotteryCache& LotteryCache::shareInstance()
{
    static LotteryCache* cache = new LotteryCache(); // never released: requests started on other queues may outlive exit
    return *cache;
}

void LotteryCache::createNetRequestmanager()
{
    std::lock_guard lock(m_mutex);
    if (!m_netManager)
        m_netManager = std::make_shared<LotteryRequestManager>();
}

void LotteryCache::deleteNetRequestmanager()
{
    std::shared_ptr<LotteryRequestManager> dropped;
    {
        std::lock_guard lock(m_mutex);
        dropped = std::move(m_netManager);
    }
    // `dropped` goes here, outside the lock: its destructor cancels its operations.
}

std::shared_ptr<LotteryRequestManager> LotteryCache::netManager() const
{
    std::lock_guard lock(m_mutex);
    return m_netManager;
}
