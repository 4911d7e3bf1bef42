#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <cstdint>
#include <functional>
#include <memory>

class DbConnection;
class DbQueue;

// How the message tables' DAOs reach the current user's database: a provider of its queue (the
// registry's user database by default, taken anew on each call so that after a new login it is
// the new user's), one synchronous block per operation, and the events they post afterwards.
class UserTableAccess {
public:
    using QueueProvider = std::function<std::shared_ptr<DbQueue>()>;

    // The registry's user database queue; nothing before a login.
    static QueueProvider currentUserQueue();
    // Its read-only connection (user_db::currentUserReaderQueue()).
    static QueueProvider currentUserReaderQueue();

    // Without a reader, the reads meant for it run on the queue.
    explicit UserTableAccess(QueueProvider queue, QueueProvider reader = {})
        : m_queue(std::move(queue))
        , m_reader(std::move(reader))
    {
    }

    // Runs the block on the current user database; false when there is none.
    bool inDatabase(const std::function<void(DbConnection&)>& block) const;
    // Runs a block that only reads on the reader, beside the queue's blocks; false when there is
    // no database.
    bool inReader(const std::function<void(DbConnection&)>& block) const;
    // Runs the block in one transaction; false when there is no database or it failed.
    bool inTransaction(const std::function<bool(DbConnection&)>& block) const;
    // One statement; whether it ran.
    bool update(const QString& sql, const QVariantList& values) const;
    // The first column of the first row as an integer (a count, an id); 0 without a row.
    qint64 firstInteger(const QString& sql, const QVariantList& values) const;

    // Posts a UI event with status 200 and the extra data, on the calling thread.
    static void postEvent(std::uint32_t code, const QVariant& exData);

private:
    QueueProvider m_queue;
    QueueProvider m_reader;
};
