#include "secondary/net/SecondaryCache.h"

SecondaryCache& SecondaryCache::shareInstance()
{
    static SecondaryCache* cache = new SecondaryCache(); // never released: background reads may outlive exit
    return *cache;
}

void SecondaryCache::createNetRequestmanager()
{
    std::lock_guard lock(m_mutex);
    if (!m_netManager)
        m_netManager = std::make_shared<SecondaryNetRequestManager>();
}

void SecondaryCache::deleteNetRequestmanager()
{
    std::shared_ptr<SecondaryNetRequestManager> dropped;
    {
        std::lock_guard lock(m_mutex);
        dropped = std::move(m_netManager);
    }
}

std::shared_ptr<SecondaryNetRequestManager> SecondaryCache::netManager() const
{
    std::lock_guard lock(m_mutex);
    return m_netManager;
}
