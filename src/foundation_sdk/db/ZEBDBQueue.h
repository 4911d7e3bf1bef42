#pragma once

#include "platform/DispatchQueue.h"

#include <QString>

#include <functional>

// The serial queue of one database file: blocks of database work for the file run on it one at
// a time, in submission order. The synchronous forms must not be called from a block already
// on the same queue (the caller would wait for itself).
class ZEBDBQueue {
public:
    using Block = std::function<void()>;
    using TransactionBlock = std::function<void(bool* rollback)>;

    explicit ZEBDBQueue(QString filePath);

    const QString& dbFilePath() const { return m_dbFilePath; }
    const QString& getDBFilePath() const { return m_dbFilePath; }
    const platform::DispatchQueuePtr& queue() const { return m_queue; }

    // Runs the block on the queue and returns once it has run.
    void inDatabase(const Block& block) const;
    // Begins a transaction on the file's database object, runs the block, then rolls back when
    // it set the flag and commits otherwise; on the queue, waiting for it.
    void inTransaction(const TransactionBlock& block) const;
    // The same at once on the calling thread, without the queue.
    void inDatabaseOnMainThread(const Block& block) const;
    void inTransactionOnMainThread(const TransactionBlock& block) const;

private:
    void runTransaction(const TransactionBlock& block) const;

    const QString m_dbFilePath;
    const platform::DispatchQueuePtr m_queue;
};
