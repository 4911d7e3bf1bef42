#pragma once

#include "foundation/db/DbResultSet.h"
#include "foundation/db/DbStatement.h"

#include "platform/Result.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariantList>

#include <chrono>
#include <optional>

struct sqlite3;

// One connection to an SQLite (SQLCipher) database file. Not thread-safe: a connection is used
// by one thread at a time, which the database queues (DbQueue) guarantee.
//
// Every statement binds its values; SQL text is never built from values. Failures answer an
// error (SQLite's code and message) and are also kept as the connection's last error.
class DbConnection {
public:
    // SQLite's open flags: read-write and create, the flags every database of the app uses;
    // read-only for a second connection that only reads.
    static constexpr int kOpenReadOnly = 0x1;
    static constexpr int kOpenReadWrite = 0x2;
    static constexpr int kOpenCreate = 0x4;
    static constexpr int kDefaultOpenFlags = kOpenReadWrite | kOpenCreate;

    explicit DbConnection(QString path);
    ~DbConnection();
    DbConnection(const DbConnection&) = delete;
    DbConnection& operator=(const DbConnection&) = delete;

    const QString& databasePath() const { return m_path; }

    platform::Status open(int flags = kDefaultOpenFlags);
    bool isOpen() const { return m_db != nullptr; }
    // Finalizes nothing on its own: result sets and statements must be gone first.
    void close();

    // Opens a database file by path whether it is plain or encrypted: a plain (or new) file
    // without a key; an encrypted one keyed with the store key (StoreKeys), in write-ahead-log
    // mode with normal synchronisation. Used wherever a database is opened outside its queue
    // (schema versions, migrations).
    platform::Status openMaybeEncrypto();

    // Write-ahead logging with normal synchronisation, as every keyed connection runs: a commit
    // appends to the log without a sync of its own, and what an earlier session left in the log
    // is checkpointed. Fails, leaving the synchronisation as it was, when asking for the mode
    // fails (the file unreadable, the log's shared memory not to be had); a connection that keeps
    // its journal (a read-only one) is left as it is; else answers how setting the
    // synchronisation went.
    platform::Status useWriteAheadLog();

    // Gives the connection its key (SQLCipher derives the file key from the passphrase; for an
    // existing encrypted file the derivation is done once per process and handed over raw) and
    // the page size of the file's layout: the current one, or the legacy one for an existing
    // file written in it. Only right after open(); the passphrase never appears in SQL text or
    // in a log.
    platform::Status setKey(const QByteArray& passphrase);
    // The cipher page size the keyed connection reads its file with; 0 when not keyed.
    int cipherPageSize() const { return m_cipherPageSize; }

    platform::Status executeUpdate(const QString& sql, const QVariantList& values = {});
    platform::Result<DbResultSet> executeQuery(const QString& sql, const QVariantList& values = {});
    // What a prepared statement does when the file's schema changes after it was prepared:
    // prepares itself again against the new schema (the usual), or fails with SQLITE_SCHEMA,
    // for a caller whose statement stands on something it read from the schema.
    enum class OnSchemaChange { Reprepare, Fail };
    platform::Result<DbStatement> prepare(const QString& sql, OnSchemaChange onChange = OnSchemaChange::Reprepare);
    // The statement of a text prepared once and kept by the connection until it closes, for the
    // statements run again and again (a look-up asked for every message, a class's row writes).
    // Running a kept statement resets the rows of its last run, so it serves one caller at a
    // time; texts are the program's own, and only the last few dozen are kept.
    platform::Result<DbStatement> cachedStatement(const QString& sql);
    // The kept statement of `sql` run to completion.
    platform::Status executeKept(const QString& sql, const QVariantList& values = {});
    // The first column of the kept query's first row as an integer (an id, a count); nothing
    // without a row or when it failed. Its rows are closed, so no read stays open.
    std::optional<qint64> firstIntegerOfKept(const QString& sql, const QVariantList& values = {});
    // Runs a script of statements separated by semicolons (schemas, migrations). Takes no
    // values: only for SQL written in the program, never for text from outside.
    platform::Status executeStatements(const QString& sql);

    // Transactions: exclusive (the default of the queues) or deferred.
    platform::Status beginTransaction();
    platform::Status beginDeferredTransaction();
    platform::Status commit();
    platform::Status rollback();
    bool isInTransaction() const;

    // How long a statement that finds the database locked keeps retrying before it fails.
    void setMaxBusyRetryTimeInterval(std::chrono::milliseconds interval);

    int lastErrorCode() const;
    QString lastErrorMessage() const;
    bool hadError() const;
    qint64 lastInsertRowId() const;
    int changes() const;
    // Whether the last statement was refused because a row of the same primary key or unique
    // values exists.
    bool lastErrorIsTakenKey() const;
    // Whether the last statement failed because the schema changed after it was prepared
    // (OnSchemaChange::Fail).
    bool lastErrorIsSchemaChange() const;

    // The SQLite handle, for the few steps that talk to SQLite directly (keying, checkpoints).
    sqlite3* sqliteHandle() const { return m_db; }

private:
    platform::Status setCipherPageSize(int pageSize);
    // SQLite's result code of reading the schema, the first page of the file.
    int readSchema();
    platform::Error lastError() const;
    platform::Error notOpenError() const;

    QString m_path;
    sqlite3* m_db = nullptr; // owned
    QHash<QString, DbStatement> m_cachedStatements; // finalized before m_db closes
    int m_cipherPageSize = 0;
};
