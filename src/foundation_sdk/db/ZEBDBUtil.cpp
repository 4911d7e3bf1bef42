#include "foundation_sdk/db/ZEBDBUtil.h"

#include "foundation_sdk/db/ZEBDBQueueManager.h"
#include "foundation_sdk/log/ZEBLog.h"

void ZEBDBUtil::setDatabaseVersionWithPath(const QString& path, quint32 version)
{
    ZEBDBQueueManager::singleton().dbByFilePath(path)->setDatabaseVersion(version);
}

QString ZEBDBUtil::databaseVersionWithPath(const QString& path)
{
    return QString::number(ZEBDBQueueManager::singleton().dbByFilePath(path)->DatabaseVersion());
}

void ZEBDBUtil::waitUntilAllDBOperationsAreFinished(const std::function<void()>& completion)
{
    ZEBDBQueueManager& manager = ZEBDBQueueManager::singleton();
    for (const std::shared_ptr<ZEBDBQueue>& queue : manager.getAllDBQueue()) {
        const auto db = manager.dbByQueue(*queue);
        queue->inDatabase([&db] {
            ZEB_LOG_DEBUG(u"close the db.");
            if (db)
                db->close();
        });
    }
    if (completion)
        completion();
}
