#include "foundation/db/UserDatabaseCalls.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/db/DbConnection.h"
#include "foundation/db/TemplateTables.h"
#include "foundation/db/ZqEncryptoDatabaseQueue.h"

#include "shell/core/InterfaceFactory.h"

#include "platform/Bundle.h"
#include "platform/Log.h"

#include <QDir>

namespace user_db {

std::shared_ptr<DbQueue> currentUserQueue()
{
    const auto database = DatabaseInterfaceInstance::instance(InterfaceFactory::factory());
    return database ? database->userDatabaseQueue() : nullptr;
}

std::shared_ptr<DbQueue> currentUserReaderQueue()
{
    const auto database = DatabaseInterfaceInstance::instance(InterfaceFactory::factory());
    if (!database)
        return nullptr;
    if (std::shared_ptr<DbQueue> reader = database->userDatabaseReaderQueue())
        return reader;
    return database->userDatabaseQueue();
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

bool upgradeTablesFromUserTemplate(const QStringList& tables,
                                   const std::function<QStringList(const QStringList& made)>& steps, const char* module)
{
    const auto database = DatabaseInterfaceInstance::instance(InterfaceFactory::factory());
    const QString path = database ? database->userDatabasePath() : QString();
    if (path.isEmpty())
        return false;
    DbConnection db(path);
    if (platform::Status opened = db.openMaybeEncrypto(); !opened) {
        LOG_ERROR("%s upgrade cannot open the user database: %@", module, opened.error().localizedDescription());
        return false;
    }
    if (!db.beginTransaction())
        return false;
    const QString templatePath =
        QDir(platform::Bundle::mainBundle().resourcePath()).filePath(DatabaseInterfaceInstance::kUserTemplate);
    const platform::Result<QStringList> made = template_tables::createMissingTemplateTables(db, templatePath, tables);
    if (!made) {
        LOG_ERROR("%s upgrade cannot create its tables: %@", module, made.error().localizedDescription());
        (void)db.rollback();
        return false;
    }
    bool all = true;
    for (const QString& statement : steps(made.value())) {
        if (platform::Status done = db.executeUpdate(statement); !done) {
            LOG_ERROR("%s upgrade statement failed: %@", module, done.error().localizedDescription());
            all = false;
        }
    }
    if (all && db.commit())
        return true;
    (void)db.rollback();
    return false;
}

} // namespace user_db
