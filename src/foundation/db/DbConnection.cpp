#include "foundation/db/DbConnection.h"

#include "foundation/db/DbError.h"
#include "foundation/db/SqliteDBEncryptManager.h"
#include "foundation/db/SqlitePageCaches.h"
#include "foundation/db/StoreKeys.h"
#include "foundation/db/detail/DerivedKeys.h"
#include "foundation/db/detail/OpenDatabaseFiles.h"
#include "foundation/db/detail/StatementHandle.h"

#include "platform/Log.h"

#include <sqlite3.h>

static_assert(DbConnection::kOpenReadOnly == SQLITE_OPEN_READONLY && DbConnection::kOpenReadWrite == SQLITE_OPEN_READWRITE
              && DbConnection::kOpenCreate == SQLITE_OPEN_CREATE);

DbConnection::DbConnection(QString path) : m_path(std::move(path)) {}

DbConnection::~DbConnection()
{
    close();
}

platform::Status DbConnection::open(int flags)
{
    if (m_db)
        return {};
    // Counted as open before SQLite opens the file: a replacement of the file (dbfiles) that
    // comes in between would otherwise leave this connection on the file it took away.
    dbfiles::connectionOpened(m_path);
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(m_path.toUtf8().constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        platform::Error error = dberror::make(rc, db ? QString::fromUtf8(sqlite3_errmsg(db))
                                                     : QString::fromUtf8(sqlite3_errstr(rc)));
        sqlite3_close(db);
        dbfiles::connectionClosed(m_path);
        return error;
    }
    m_db = db;
    sqliteConnectionOpened(m_db);
    return {};
}

void DbConnection::close()
{
    m_cachedStatements.clear();
    if (!m_db)
        return;
    sqliteConnectionClosed(m_db);
    const int rc = sqlite3_close(m_db);
    if (rc != SQLITE_OK) {
        // Only an unfinalized statement keeps a handle open; the "v2" close lets it go with
        // the last of them instead of leaking the handle.
        LOG_ERROR(u"database close failed (%d): %@", rc, QString::fromUtf8(sqlite3_errmsg(m_db)));
        sqlite3_close_v2(m_db);
    }
    m_db = nullptr;
    m_cipherPageSize = 0;
    dbfiles::connectionClosed(m_path);
}

platform::Status DbConnection::openMaybeEncrypto()
{
    if (platform::Status opened = open(); !opened)
        return opened;
    const platform::Status probe = executeUpdate(SqliteDBEncryptManager::kProbeStatement);
    if (probe)
        return {}; // a plain or new file: no key
    if (probe.error().code != SQLITE_NOTADB)
        return probe; // not a question of encryption (busy, read-only, I/O): leave it unkeyed
    // A failed first read sticks to the connection, so key a fresh one.
    close();
    if (platform::Status reopened = open(); !reopened)
        return reopened;
    if (platform::Status keyed = StoreKeys::keyStore(*this, kDefaultOpenFlags); !keyed)
        return keyed;
    return useWriteAheadLog();
}

platform::Status DbConnection::useWriteAheadLog()
{
    if (!m_db)
        return notOpenError();
    platform::Result<DbResultSet> mode = executeQuery(QStringLiteral("PRAGMA journal_mode=WAL"));
    if (!mode)
        return mode.error();
    const bool answered = mode.value().next();
    if (platform::Status asked = mode.value().status(); !asked)
        return asked;
    const bool inLogMode = answered && mode.value().text(0).compare(u"wal", Qt::CaseInsensitive) == 0;
    mode.value().close();
    // Only a connection in the mode has the log's shared memory: where that could not be had (its
    // folder went, the process ran out of files) SQLite keeps the log without it, and a
    // checkpoint then reads through a null pointer. A connection that stays in its journal (a
    // read-only one) works as it is, and normal synchronisation is safe only with the log.
    if (!inLogMode)
        return {};
    // The checkpoint does not decide whether the connection is usable.
    sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    return executeUpdate(QStringLiteral("PRAGMA synchronous = 1"));
}

platform::Status DbConnection::setKey(const QByteArray& passphrase)
{
    if (!m_db)
        return notOpenError();
    const QByteArray rawKey = dbkeys::rawKeyForFile(passphrase, m_path);
    const QByteArray& key = rawKey.isEmpty() ? passphrase : rawKey;
    const int rc = sqlite3_key(m_db, key.constData(), static_cast<int>(key.size()));
    if (rc != SQLITE_OK)
        return dberror::make(rc, QStringLiteral("keying the database failed"));
    if (platform::Status sized = setCipherPageSize(SqliteDBEncryptManager::kCipherPageSize); !sized)
        return sized;
    // An existing file (it has a salt) may still be in the legacy layout, which reads only with
    // its own page size. When neither reads, the passphrase is wrong: the first read says so,
    // as on any keyed file.
    if (!rawKey.isEmpty() && readSchema() == SQLITE_NOTADB) {
        if (platform::Status sized = setCipherPageSize(SqliteDBEncryptManager::kLegacyCipherPageSize); !sized)
            return sized;
        if (readSchema() != SQLITE_OK)
            return setCipherPageSize(SqliteDBEncryptManager::kCipherPageSize);
    }
    return {};
}

platform::Status DbConnection::setCipherPageSize(int pageSize)
{
    // Set before the file's pages are read; SQLCipher drops a failed first read's state with it.
    if (platform::Status sized = executeStatements(QStringLiteral("PRAGMA cipher_page_size = %1").arg(pageSize)); !sized)
        return sized;
    m_cipherPageSize = pageSize;
    return {};
}

int DbConnection::readSchema()
{
    return sqlite3_exec(m_db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
}

platform::Result<DbStatement> DbConnection::prepare(const QString& sql, OnSchemaChange onChange)
{
    if (!m_db)
        return notOpenError();
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    // Only the original interface leaves a statement expired by a schema change, rather than
    // preparing it again.
    const int rc = onChange == OnSchemaChange::Fail
                       ? sqlite3_prepare(m_db, utf8.constData(), static_cast<int>(utf8.size()), &stmt, nullptr)
                       : sqlite3_prepare_v2(m_db, utf8.constData(), static_cast<int>(utf8.size()), &stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return lastError();
    }
    if (!stmt) // only blanks or a comment
        return dberror::make(SQLITE_MISUSE, QStringLiteral("no statement in the SQL text"));
    return DbStatement(std::make_shared<dbdetail::StatementHandle>(m_db, stmt));
}

platform::Result<DbStatement> DbConnection::cachedStatement(const QString& sql)
{
    if (const auto kept = m_cachedStatements.constFind(sql); kept != m_cachedStatements.constEnd())
        return *kept;
    platform::Result<DbStatement> prepared = prepare(sql);
    if (!prepared)
        return prepared;
    // A caller's stream of distinct texts must not keep every one.
    constexpr qsizetype kMaxCachedStatements = 64;
    if (m_cachedStatements.size() >= kMaxCachedStatements)
        m_cachedStatements.clear();
    m_cachedStatements.insert(sql, prepared.value());
    return prepared;
}

platform::Status DbConnection::executeKept(const QString& sql, const QVariantList& values)
{
    platform::Result<DbStatement> statement = cachedStatement(sql);
    if (!statement)
        return statement.error();
    return statement.value().execute(values);
}

std::optional<qint64> DbConnection::firstIntegerOfKept(const QString& sql, const QVariantList& values)
{
    platform::Result<DbStatement> statement = cachedStatement(sql);
    if (!statement)
        return std::nullopt;
    platform::Result<DbResultSet> rows = statement.value().query(values);
    if (!rows)
        return std::nullopt;
    std::optional<qint64> first;
    if (rows.value().next())
        first = rows.value().int64(0);
    rows.value().close();
    return first;
}

platform::Status DbConnection::executeUpdate(const QString& sql, const QVariantList& values)
{
    platform::Result<DbStatement> statement = prepare(sql);
    if (!statement)
        return statement.error();
    return statement.value().execute(values);
}

platform::Result<DbResultSet> DbConnection::executeQuery(const QString& sql, const QVariantList& values)
{
    platform::Result<DbStatement> statement = prepare(sql);
    if (!statement)
        return statement.error();
    return statement.value().query(values);
}

platform::Status DbConnection::executeStatements(const QString& sql)
{
    if (!m_db)
        return notOpenError();
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        return lastError();
    return {};
}

platform::Status DbConnection::beginTransaction()
{
    return executeUpdate(QStringLiteral("BEGIN EXCLUSIVE TRANSACTION"));
}

platform::Status DbConnection::beginDeferredTransaction()
{
    return executeUpdate(QStringLiteral("BEGIN DEFERRED TRANSACTION"));
}

platform::Status DbConnection::commit()
{
    return executeUpdate(QStringLiteral("COMMIT TRANSACTION"));
}

platform::Status DbConnection::rollback()
{
    return executeUpdate(QStringLiteral("ROLLBACK TRANSACTION"));
}

bool DbConnection::isInTransaction() const
{
    return m_db && !sqlite3_get_autocommit(m_db);
}

void DbConnection::setMaxBusyRetryTimeInterval(std::chrono::milliseconds interval)
{
    if (m_db)
        sqlite3_busy_timeout(m_db, static_cast<int>(interval.count()));
}

int DbConnection::lastErrorCode() const
{
    return m_db ? sqlite3_errcode(m_db) : SQLITE_MISUSE;
}

QString DbConnection::lastErrorMessage() const
{
    return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : notOpenError().localizedDescription();
}

bool DbConnection::hadError() const
{
    const int code = lastErrorCode();
    return code != SQLITE_OK && code != SQLITE_ROW && code != SQLITE_DONE;
}

qint64 DbConnection::lastInsertRowId() const
{
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

int DbConnection::changes() const
{
    return m_db ? sqlite3_changes(m_db) : 0;
}

bool DbConnection::lastErrorIsTakenKey() const
{
    if (!m_db)
        return false;
    const int code = sqlite3_extended_errcode(m_db);
    return code == SQLITE_CONSTRAINT_PRIMARYKEY || code == SQLITE_CONSTRAINT_UNIQUE;
}

bool DbConnection::lastErrorIsSchemaChange() const
{
    return m_db && sqlite3_extended_errcode(m_db) == SQLITE_SCHEMA;
}

platform::Error DbConnection::lastError() const
{
    return dberror::make(lastErrorCode(), lastErrorMessage());
}

platform::Error DbConnection::notOpenError() const
{
    return dberror::make(dberror::NotOpen, QStringLiteral("the database is not open"));
}
