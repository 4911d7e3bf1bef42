#pragma once

#include "square/model/PostInfo.h"
#include "square/model/SquareInfo.h"

#include <QList>
#include <QStringList>

#include <cstdint>
#include <memory>

class DbConnection;
class DbQueue;

// The square's two tables in the current user's social database (SNS.db): `square`, the stored
// copy of the home record (one row), and `post`, the stored subscribed posts. Every operation
// runs synchronously on the database's serial queue (reads in one task, writes in one
// transaction) and may be called from any thread but that queue's. The operations that take a
// queue use it instead of the current user's: a caller that hands work to another thread
// captures the queue first, so the work cannot reach the next user's database.
class SquareDao {
public:
    // The current user's social database queue; null before the databases are set up.
    static std::shared_ptr<DbQueue> snsDatabaseQueue();

    // The stored home record; nothing when there is none or it does not parse.
    static std::shared_ptr<SquareInfo> getSquareInfo();
    static std::shared_ptr<SquareInfo> getSquareInfo(const std::shared_ptr<DbQueue>& queue);
    // Replaces the stored copy. Banners of kinds 3 and 4 (local pictures, which would read back
    // as kind 0 and open nothing) are left out; the next refresh adds them again. False without
    // touching the table for no record.
    static bool saveSquareInfo(const std::shared_ptr<SquareInfo>& info);
    static bool saveSquareInfo(const std::shared_ptr<SquareInfo>& info, const std::shared_ptr<DbQueue>& queue);

    // The stored posts, newest activity first, with the activity range (0 on an empty table).
    static std::shared_ptr<PostList> getMyRSSPostList();
    static bool saveRSSPost(const std::shared_ptr<PostWithComment>& item);
    // One transaction; any failed statement rolls the whole batch back. True for an empty list.
    static bool batchSaveRSSPost(const QList<std::shared_ptr<PostWithComment>>& items);
    static bool deleteRSSPostById(quint64 postId);
    static bool batchDeleteRSSPostByIds(const QList<quint64>& postIds);
    static bool deleteAllRSSPost();
    // The replace statement on an open database, inside the caller's transaction.
    static bool saveRSSPost(const std::shared_ptr<PostWithComment>& item, DbConnection& db);

    // Brings both tables to the current schema: creates them in a database that lacks them (as
    // the template has them), and for a file of version 24 or lower whose tables were there
    // drops and creates both. On a connection of its own, in one transaction.
    static bool databaseUpdateDao(std::int64_t oldVersion);
    // The statements of the step to 25: four for version 24 or lower, none above.
    static QStringList dbUpdateTo25(std::int64_t oldVersion);
    static const QStringList& squareTables();
};
