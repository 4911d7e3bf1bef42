#include "foundation/db/UserDatabaseCalls.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/db/DbConnection.h"
#include "foundation/db/ZqEncryptoDatabaseQueue.h"

#include "shell/core/InterfaceFactory.h"

namespace user_db {

std::shared_ptr<DbQueue> currentUserQueue()
{
    const auto database = DatabaseInterfaceInstance::instance(InterfaceFactory::factory());
    return database ? database->userDatabaseQueue() : nullptr;
}

bool inDatabase(const std::shared_ptr<DbQueue>& queue, const std::function<void(DbConnection&)>& block)
{
    if (!queue)
        return false;
    queue->inDatabase(block);
    return true;
}

bool inTransaction(const std::shared_ptr<DbQueue>& queue, const std::function<bool(DbConnection&)>& block)
{
    if (!queue)
        return false;
    bool blockSucceeded = false;
    const platform::Status status = queue->inTransaction([&](DbConnection& db, bool& rollback) {
        blockSucceeded = block(db);
        rollback = !blockSucceeded;
    });
    // The queue reports a rollback the block asked for as success; callers need to know.
    return status && blockSucceeded;
}

bool update(const std::shared_ptr<DbQueue>& queue, const QString& sql, const QVariantList& values)
{
    bool done = false;
    inDatabase(queue, [&](DbConnection& db) { done = static_cast<bool>(db.executeUpdate(sql, values)); });
    return done;
}

qint64 firstInteger(const std::shared_ptr<DbQueue>& queue, const QString& sql, const QVariantList& values)
{
    qint64 result = 0;
    inDatabase(queue, [&](DbConnection& db) {
        auto rows = db.executeQuery(sql, values);
        if (rows && rows.value().next())
            result = rows.value().int64(0);
    });
    return result;
}

} // namespace user_db
