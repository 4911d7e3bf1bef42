#pragma once

#include "foundation/db/DbQueue.h"

// A database queue whose inDatabase() may be called again from inside one of its own blocks:
// the nested block then runs at once, within the outer block's turn, on the same connection.
// DAOs rely on this to call each other while one of them holds the queue.
class DatabaseQueueRecusive : public DbQueue {
public:
    // A queue over the file; nullptr when the file cannot be opened.
    static std::shared_ptr<DatabaseQueueRecusive> databaseQueueWithPath(
        const QString& path, int flags = DbConnection::kDefaultOpenFlags);

    void inDatabase(const Block& block) override;

    // The plain inDatabase(), without the re-entrant shortcut.
    void inDatabaseOnMainThread(const Block& block);

protected:
    using DbQueue::DbQueue;
};
