#include "message/net/CacheImsTransferFileInfo.h"

CacheImsTransferFileInfo& CacheImsTransferFileInfo::instance()
{
    static CacheImsTransferFileInfo cache;
    return cache;
}

ImsTransferFileInfoPtr CacheImsTransferFileInfo::getTransFileInofByTransferID(const QString& transferId)
{
    if (transferId.isEmpty())
        return nullptr;
    CacheImsTransferFileInfo& cache = instance();
    std::lock_guard lock(cache.m_mutex);
    return cache.m_dictTransFileInfo.value(transferId);
}

void CacheImsTransferFileInfo::addTransFileInof(const QString& transferId, const ImsTransferFileInfoPtr& info)
{
    if (transferId.isEmpty() || !info)
        return;
    CacheImsTransferFileInfo& cache = instance();
    std::lock_guard lock(cache.m_mutex);
    cache.m_dictTransFileInfo.insert(transferId, info);
}

void CacheImsTransferFileInfo::removeTransFileInof(const QString& transferId)
{
    if (transferId.isEmpty())
        return;
    CacheImsTransferFileInfo& cache = instance();
    std::lock_guard lock(cache.m_mutex);
    cache.m_dictTransFileInfo.remove(transferId);
}

void CacheImsTransferFileInfo::emptyAllCacheTransFileInfo()
{
    CacheImsTransferFileInfo& cache = instance();
    std::lock_guard lock(cache.m_mutex);
    cache.m_dictTransFileInfo.clear();
}
