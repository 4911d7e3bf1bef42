#include "foundation/db/DbQueue.h"

#include "foundation/db/DbError.h"

#include "platform/Log.h"
#include "platform/SoftAssert.h"

#include <QFileInfo>

namespace {

// Up to 8 MiB of pages in every queue's connection, plain or encrypted, whatever the page size
// (SQLite's default is 2 MiB). A paged read over a large table otherwise sends its working set
// back to the file, which on an encrypted file means decrypting each page again. The cache only
// grows as pages are read. Set once the file is readable: an encrypted file reads only keyed.
const QString kPageCacheStatement = QStringLiteral("PRAGMA cache_size = -8192");

} // namespace

std::shared_ptr<DbQueue> DbQueue::databaseQueueWithPath(const QString& path, int flags)
{
    return opened(std::shared_ptr<DbQueue>(new DbQueue(path, flags)));
}

DbQueue::DbQueue(QString path, int flags)
    : m_path(std::move(path))
    , m_flags(flags)
    , m_queue(platform::DispatchQueue::createSerial(QStringLiteral("db.") + QFileInfo(m_path).fileName()))
    , m_db(m_path)
{
}

DbQueue::~DbQueue()
{
    // Waits for a block still running on another thread before the connection goes.
    close();
}

platform::Status DbQueue::openConnection()
{
    if (platform::Status opened = m_db.open(m_flags); !opened) {
        LOG_ERROR(u"cannot open the database %@: %@", m_path, opened.error().localizedDescription());
        return opened;
    }
    m_db.setMaxBusyRetryTimeInterval(m_maxBusyRetry);
    platform::Status ready = connectionDidOpen(m_db);
    if (ready)
        (void)m_db.executeStatements(kPageCacheStatement); // a failure costs speed only
    return ready;
}

platform::Status DbQueue::connectionDidOpen(DbConnection& /*db*/)
{
    return {};
}

void DbQueue::runOnQueue(const std::function<void()>& block)
{
    m_queue->sync(block);
}

void DbQueue::runWithConnection(const Block& block)
{
    if (!m_db.isOpen() && !m_shut)
        (void)openConnection();
    block(m_db);
}

void DbQueue::inDatabase(const Block& block)
{
    TV_ASSERT(!isCurrent());
    runOnQueue([&] { runWithConnection(block); });
}

platform::Status DbQueue::inTransaction(const TransactionBlock& block)
{
    return runTransaction(true, block);
}

platform::Status DbQueue::inDeferredTransaction(const TransactionBlock& block)
{
    return runTransaction(false, block);
}

platform::Status DbQueue::runTransaction(bool exclusive, const TransactionBlock& block)
{
    // From inside a block of this queue the transaction would nest in the running one.
    if (!TV_ASSERT(!isCurrent()))
        return dberror::make(dberror::Reentrant, QStringLiteral("transaction inside a block of the same queue"));
    platform::Status result;
    runOnQueue([&] {
        runWithConnection([&](DbConnection& db) {
            result = exclusive ? db.beginTransaction() : db.beginDeferredTransaction();
            if (!result)
                return;
            bool rollback = false;
            block(db, rollback);
            if (rollback) {
                result = db.rollback();
                return;
            }
            result = db.commit();
            if (!result && db.isInTransaction())
                (void)db.rollback(); // never leave the connection inside a failed transaction
        });
    });
    return result;
}

void DbQueue::close()
{
    runOnQueue([this] { m_db.close(); });
}

void DbQueue::shutDown()
{
    runOnQueue([this] {
        m_shut = true;
        m_db.close();
    });
}

void DbQueue::setMaxBusyRetryTimeInterval(std::chrono::milliseconds interval)
{
    TV_ASSERT(!isCurrent());
    runOnQueue([this, interval] {
        m_maxBusyRetry = interval;
        m_db.setMaxBusyRetryTimeInterval(interval);
    });
}
