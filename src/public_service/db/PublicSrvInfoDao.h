#pragma once

#include "foundation/kvdb/KeyValueDao.h"

#include <QStringList>

#include <cstdint>
#include <optional>

class DbConnection;

// The records of the followed public-service accounts and the user's local settings for them
// (table `PublicSrvInfo` of the current user's database), one row per account and field. An
// account counts as stored only when it has a "pspid" row; the local settings may exist alone.
// Synchronous on the user database's queue; any thread but from inside a block of that queue.
class PublicSrvInfoDao : public KeyValueDao {
public:
    static PublicSrvInfoDao& instance();

    QString table() const override;
    QString identification() const override;
    QString key() const override;
    QString value() const override;
    std::shared_ptr<DatabaseQueueRecusive> queue() const override;

    // Brings the table of the current user's database up to date from the stored version, in
    // one transaction of a connection of its own; whether it was committed.
    bool databaseUpdateDao(std::int64_t oldVersion) const;
    // The same on the database file at `path` with the given template (tests use their own files).
    static bool databaseUpdateAtPath(const QString& path, const QString& templatePath, std::int64_t oldVersion);
    // The statements the stored version calls for on this database. From 22 on, the table
    // carried four spare columns; one is added only when the table lacks it, so the step can
    // run again on a database that already had it. Nothing when the columns cannot be read.
    static std::optional<QStringList> dbUpdateTo22(DbConnection& db, std::int64_t oldVersion);

protected:
    PublicSrvInfoDao() = default;
};
