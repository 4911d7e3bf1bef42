#include "foundation_sdk/db/ZEBDBQueueManager.h"

ZEBDBQueueManager& ZEBDBQueueManager::singleton()
{
    static ZEBDBQueueManager manager;
    return manager;
}

std::shared_ptr<ZEBDatabaseInternal> ZEBDBQueueManager::dbByFilePath(const QString& path)
{
    std::lock_guard lock(m_mutex);
    std::shared_ptr<ZEBDatabaseInternal>& db = m_dbDic[path];
    if (!db)
        db = std::make_shared<ZEBDatabaseInternal>();
    return db;
}

std::shared_ptr<ZEBDBQueue> ZEBDBQueueManager::dbQueueByFilePath(const QString& path)
{
    std::lock_guard lock(m_mutex);
    std::shared_ptr<ZEBDBQueue>& queue = m_dbQueueDic[path];
    if (!queue)
        queue = std::make_shared<ZEBDBQueue>(path);
    return queue;
}

std::shared_ptr<ZEBDatabaseInternal> ZEBDBQueueManager::dbByQueue(const ZEBDBQueue& queue)
{
    return queue.dbFilePath().isEmpty() ? nullptr : dbByFilePath(queue.dbFilePath());
}

QList<std::shared_ptr<ZEBDBQueue>> ZEBDBQueueManager::getAllDBQueue() const
{
    std::lock_guard lock(m_mutex);
    return m_dbQueueDic.values();
}
