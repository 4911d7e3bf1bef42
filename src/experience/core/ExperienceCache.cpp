#include "experience/core/ExperienceCache.h"

#include <mutex>

ExperienceCache& ExperienceCache::sharedExperienceCache()
{
    static std::once_flag once;
    static ExperienceCache* cache = nullptr; // never released: requests may run until the process ends
    std::call_once(once, [] { cache = new ExperienceCache(); });
    return *cache;
}

ExperienceCache::ExperienceCache() : m_manager(ExperienceRequestOperationManager::configuredBaseURL())
{
}
