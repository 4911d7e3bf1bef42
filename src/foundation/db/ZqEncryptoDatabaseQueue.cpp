#include "foundation/db/ZqEncryptoDatabaseQueue.h"

#include "foundation/db/DbError.h"
#include "foundation/db/SqliteDBEncryptManager.h"
#include "foundation/db/StoreKeys.h"

#include "platform/Log.h"

std::shared_ptr<ZqEncryptoDatabaseQueue> ZqEncryptoDatabaseQueue::databaseQueueWithPath(const QString& path, int flags)
{
    auto queue = opened(std::shared_ptr<ZqEncryptoDatabaseQueue>(new ZqEncryptoDatabaseQueue(path, flags)));
    if (!queue)
        return nullptr;
    bool encrypted = false;
    queue->inDatabase([&](DbConnection& db) {
        platform::Error error;
        encrypted = SqliteDBEncryptManager::databaseEncryptedAlreadyWithDatabase(&db, &error);
        if (!encrypted && error.code != 0)
            LOG_ERROR(u"cannot tell whether %@ is encrypted: %@", path, error.localizedDescription());
    });
    if (encrypted) {
        // The failed unkeyed read sticks to the connection: key a fresh one.
        queue->m_keyed = true;
        queue->close();
        queue->inDatabase([](DbConnection&) {});
    }
    return queue;
}

std::shared_ptr<ZqEncryptoDatabaseQueue> ZqEncryptoDatabaseQueue::readerOf(const ZqEncryptoDatabaseQueue& writer)
{
    auto reader = std::shared_ptr<ZqEncryptoDatabaseQueue>(new ZqEncryptoDatabaseQueue(writer.path(), DbConnection::kOpenReadOnly));
    // The writer has told already whether the file is encrypted.
    reader->m_keyed = writer.isKeyed();
    return opened(std::move(reader));
}

platform::Status ZqEncryptoDatabaseQueue::connectionDidOpen(DbConnection& db)
{
    if (!m_keyed)
        return {};
    if (!StoreKeys::keyStore(db, openFlags())) {
        LOG_ERROR(u"database pragmaKey failed!");
        return dberror::make(dberror::KeyFailed, QStringLiteral("keying the database failed"));
    }
    // The log is the file's: only the writer sets it up.
    if ((openFlags() & DbConnection::kOpenReadWrite) == 0)
        return {};
    // A freshly exported copy comes in the rollback journal, three syncs a commit. Without the
    // setting the connection still works, only slower.
    if (const platform::Status logged = db.useWriteAheadLog(); !logged)
        LOG_WARN(u"write-ahead logging for %@: %@", db.databasePath(), logged.error().localizedDescription());
    return {};
}
