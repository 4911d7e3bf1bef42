#pragma once

#include "foundation/db/DatabaseQueueRecusive.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

// The base of DAOs over a key/value table of a per-user database: for every owner (an unsigned
// 64-bit id) a set of key/value pairs. A subclass names its table, its three columns and its
// database queue; the table has a primary key over (owner, key), so writing a key again
// replaces its row:
//
//   CREATE TABLE IF NOT EXISTS PublicSrvInfo (pspid integer NOT NULL, pspkey text NOT NULL,
//       pspvalue text NOT NULL, constraint pk_PublicSrvInfo primary key (pspid, pspkey))
//
// A record set maps key texts to values. Every operation runs synchronously in one block on
// the subclass's queue through its re-entrant inDatabase(), so a DAO may be called from inside
// another block of the same queue. Values are bound, never written into the SQL.
class KeyValueDao {
public:
    // An owner with its records, as allRecords() lists them.
    using OwnerRecords = std::pair<std::uint64_t, QVariantMap>;

    virtual ~KeyValueDao();

    // What a subclass names. The names are the program's own, never text from outside.
    virtual QString table() const = 0;
    virtual QString identification() const = 0; // the owner column
    virtual QString key() const = 0;
    virtual QString value() const = 0;
    // The database queue, usually the current user's; nothing before a set-up.
    virtual std::shared_ptr<DatabaseQueueRecusive> queue() const = 0;

    // The schema statements of a subclass's migration from the stored version (subclasses
    // declare their own); the base has none.
    static QStringList dbUpdate(std::int64_t localVersion);

    // Writes every record of the set in one transaction. An entry whose value is missing, null
    // or an empty text is skipped (the row stored for its key stays); a value that is not text
    // is stored as its text. False when a statement failed; the others are kept.
    bool addRecords(const QVariantMap& records, std::uint64_t owner);
    bool addRecord(const QVariant& value, const QString& key, std::uint64_t owner);
    // The same writing as adding; only the log line differs.
    bool updateRecords(const QVariantMap& records, std::uint64_t owner);
    bool updateRecord(const QVariant& value, const QString& key, std::uint64_t owner);

    // Removes the owner's record of the key, or every record of the owner for no key. True
    // also when there was nothing to remove.
    bool removeRecordForKey(const std::optional<QString>& key, std::uint64_t owner);
    bool removeRecordForIdentification(std::uint64_t owner);

    // The owner's record of the key (every record for no key); nothing when no row matched or
    // the query failed.
    std::optional<QVariantMap> recordsForKey(const std::optional<QString>& key, std::uint64_t owner);
    std::optional<QVariantMap> recordsForIdentification(std::uint64_t owner);

    // Every owner with its records, in owner order; empty for an empty table.
    QList<OwnerRecords> allRecords();
    // The distinct owners in the table.
    QList<std::uint64_t> allIdentification();

private:
    bool writeRecords(const QVariantMap& records, std::uint64_t owner, const char16_t* logFormat);
    // Runs the block on the queue; false (and logged) when there is no queue.
    bool withDatabase(const DbQueue::Block& block);
    // A name of the subclass as an SQL identifier.
    static QString quoted(const QString& name);
};
