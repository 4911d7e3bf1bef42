#pragma once

#include "foundation_sdk/db/ZEBDBQueue.h"
#include "foundation_sdk/db/ZEBDatabaseInternal.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <mutex>

// The one database object and the one queue of every database file, by its path text (two
// texts for one file are two entries). Entries are made on first request and live for the
// process; two first requests at once for a path make one. Thread-safe.
class ZEBDBQueueManager {
public:
    static ZEBDBQueueManager& singleton();
    ZEBDBQueueManager(const ZEBDBQueueManager&) = delete;
    ZEBDBQueueManager& operator=(const ZEBDBQueueManager&) = delete;

    std::shared_ptr<ZEBDatabaseInternal> dbByFilePath(const QString& path);
    std::shared_ptr<ZEBDBQueue> dbQueueByFilePath(const QString& path);
    // The database object of the queue's file; none for a queue without a path.
    std::shared_ptr<ZEBDatabaseInternal> dbByQueue(const ZEBDBQueue& queue);
    // Every queue made so far, in no defined order.
    QList<std::shared_ptr<ZEBDBQueue>> getAllDBQueue() const;

private:
    ZEBDBQueueManager() = default;

    mutable std::mutex m_mutex;
    QHash<QString, std::shared_ptr<ZEBDatabaseInternal>> m_dbDic; // guarded by m_mutex
    QHash<QString, std::shared_ptr<ZEBDBQueue>> m_dbQueueDic;     // guarded by m_mutex
};
