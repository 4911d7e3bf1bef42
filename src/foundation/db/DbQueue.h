#pragma once

#include "foundation/db/DbConnection.h"

#include "platform/DispatchQueue.h"
#include "platform/Result.h"

#include <QString>

#include <chrono>
#include <functional>
#include <memory>

// A database connection behind a serial queue: all SQL of the database runs inside the queue's
// blocks, one block at a time, on the queue's own thread; each call waits for its block.
//
// The connection opens when the queue is made and stays open while the queue lives. close()
// drops it; the next block opens it again with the same flags (and whatever a subclass sets up
// on every opening, such as the key).
//
// None of the operations may be called from inside a block of the same queue (the queue is
// serial); DatabaseQueueRecusive allows it for inDatabase().
class DbQueue {
public:
    using Block = std::function<void(DbConnection&)>;
    // Sets `rollback` to true to roll the transaction back; it commits otherwise.
    using TransactionBlock = std::function<void(DbConnection&, bool& rollback)>;

    // A queue over the file; nullptr when the file cannot be opened.
    static std::shared_ptr<DbQueue> databaseQueueWithPath(const QString& path,
                                                          int flags = DbConnection::kDefaultOpenFlags);

    virtual ~DbQueue();
    DbQueue(const DbQueue&) = delete;
    DbQueue& operator=(const DbQueue&) = delete;

    const QString& path() const { return m_path; }
    int openFlags() const { return m_flags; }

    // Runs the block with the connection, synchronously, on the queue. When the connection
    // cannot be opened again after close(), or after shutDown(), the block gets it closed and
    // its statements fail.
    virtual void inDatabase(const Block& block);

    // Runs the block inside an exclusive (or deferred) transaction on the queue, then rolls back
    // when the block asked for it and commits otherwise. Fails without running the block when
    // the transaction cannot begin; a failed commit is rolled back and reported.
    platform::Status inTransaction(const TransactionBlock& block);
    platform::Status inDeferredTransaction(const TransactionBlock& block);

    // Closes the connection (after the block now running, if any).
    void close();
    // Closes the connection for good (after the block now running, if any): later blocks get
    // it closed and their statements fail, and nothing opens the file again. For the stores of
    // a process that is quitting, which a late background block may still hold.
    void shutDown();

    // How long a statement that finds the database locked is retried before it fails; applied
    // now and at every later opening of the connection (after close()), 0 by default.
    void setMaxBusyRetryTimeInterval(std::chrono::milliseconds interval);

    // True while the calling thread runs one of this queue's blocks.
    bool isCurrent() const { return m_queue->isCurrent(); }

protected:
    DbQueue(QString path, int flags);

    // Opens the connection; used once by the creating class operation.
    platform::Status openConnection();
    // Called after every opening of the connection, on the queue (or, the first time, on the
    // creating thread before the queue is handed out).
    virtual platform::Status connectionDidOpen(DbConnection& db);

    // Runs the block with the connection, reopening it when it was closed. Only on the queue.
    void runWithConnection(const Block& block);
    // Runs the block on the queue and waits; at once when the caller is already on it.
    void runOnQueue(const std::function<void()>& block);

    template<typename Queue>
    static std::shared_ptr<Queue> opened(std::shared_ptr<Queue> queue)
    {
        return queue->openConnection() ? queue : nullptr;
    }

private:
    platform::Status runTransaction(bool exclusive, const TransactionBlock& block);

    const QString m_path;
    const int m_flags;
    platform::DispatchQueuePtr m_queue;
    DbConnection m_db; // used only on m_queue once the queue is handed out
    std::chrono::milliseconds m_maxBusyRetry{0}; // used only on m_queue
    bool m_shut = false;                         // used only on m_queue
};
