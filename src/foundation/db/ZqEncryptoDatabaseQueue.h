#pragma once

#include "foundation/db/DatabaseQueueRecusive.h"

#include <atomic>

// The user database's queue: keys its connection with the store key (StoreKeys) when the file is
// encrypted, on the first opening and on every reopening after close(). A plain file is used
// without a key.
class ZqEncryptoDatabaseQueue : public DatabaseQueueRecusive {
public:
    // A queue over the file; nullptr when the file cannot be opened.
    static std::shared_ptr<ZqEncryptoDatabaseQueue> databaseQueueWithPath(
        const QString& path, int flags = DbConnection::kDefaultOpenFlags);

    // A second, read-only connection to the writer's file, keyed as the writer's is, behind a
    // queue of its own: its reads run beside the writer's blocks and see the writer's last
    // commit (the file keeps a write-ahead log). nullptr when it cannot be opened.
    static std::shared_ptr<ZqEncryptoDatabaseQueue> readerOf(const ZqEncryptoDatabaseQueue& writer);

    // Whether the file was found encrypted, so the connection is keyed.
    bool isKeyed() const { return m_keyed; }

protected:
    using DatabaseQueueRecusive::DatabaseQueueRecusive;
    platform::Status connectionDidOpen(DbConnection& db) override;

private:
    std::atomic<bool> m_keyed{false};
};
