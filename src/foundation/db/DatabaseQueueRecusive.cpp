#include "foundation/db/DatabaseQueueRecusive.h"

std::shared_ptr<DatabaseQueueRecusive> DatabaseQueueRecusive::databaseQueueWithPath(const QString& path, int flags)
{
    return opened(std::shared_ptr<DatabaseQueueRecusive>(new DatabaseQueueRecusive(path, flags)));
}

void DatabaseQueueRecusive::inDatabase(const Block& block)
{
    if (isCurrent()) {
        runWithConnection(block);
        return;
    }
    runOnQueue([&] { runWithConnection(block); });
}

void DatabaseQueueRecusive::inDatabaseOnMainThread(const Block& block)
{
    DbQueue::inDatabase(block);
}
