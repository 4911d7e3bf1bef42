#include "foundation/db/SqliteDBEncryptManager.h"

#include "foundation/db/DbConnection.h"
#include "foundation/db/DbError.h"
#include "foundation/db/detail/DatabaseFiles.h"
#include "foundation/db/detail/DerivedKeys.h"
#include "foundation/db/detail/OpenDatabaseFiles.h"

#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <mutex>

namespace {

std::mutex g_databasePassphraseMutex;
// The value every existing encrypted database was made with.
QByteArray g_databasePassphrase = QByteArrayLiteral("Qm9xUHZ3aEx0S2NuWWVmR2pUb1ppYWRrTm1YcQ=="); // guarded by g_databasePassphraseMutex

QString userDatabaseEncryptedEntry(std::int64_t uid)
{
    return platform::format(u"UserDatabaseEncrypted_%lld", uid);
}

// A converting connection waits this long for a reader of the plain file to let go.
constexpr std::chrono::seconds kConversionBusyTimeout{2};

void removeEncryptedCopy(const QString& temporaryPath)
{
    QFile::remove(temporaryPath + QStringLiteral("-journal"));
    for (const QString& file : dbfiles::withCompanions(temporaryPath))
        QFile::remove(file);
}

// Increases whenever another connection commits to the file.
platform::Result<qint64> dataVersion(DbConnection& db)
{
    auto rows = db.executeQuery(QStringLiteral("PRAGMA data_version;"));
    if (!rows)
        return rows.error();
    DbResultSet& row = rows.value();
    if (!row.next())
        return row.status() ? dberror::make(SQLITE_ERROR, QStringLiteral("no data version")) : row.status().error();
    return row.int64(0);
}

// Writes the encrypted copy, in the current layout, of the open database (plain, or keyed in
// the legacy layout) to `temporaryPath`.
platform::Status exportEncryptedCopy(DbConnection& source, const QString& temporaryPath, const QByteArray& passphrase)
{
    const platform::Result<qint64> versionBefore = dataVersion(source);
    if (!versionBefore)
        return versionBefore.error();
    // Compacts first so the copy carries no free pages; a failure here costs only space.
    (void)source.executeUpdate(QStringLiteral("vacuum;"));
    // The copy is keyed with the key derived here, for a salt chosen here, so SQLCipher does
    // not derive it a second time and the copy's first open finds it derived. The path and the
    // key are bound, so neither can change what the statement does.
    const QByteArray rawKey = dbkeys::rawKeyWithSaltForNewFile(passphrase);
    if (platform::Status attached = source.executeUpdate(QStringLiteral("ATTACH DATABASE ? AS encrypted KEY ?;"),
                                                         {temporaryPath, rawKey.isEmpty() ? passphrase : rawKey});
        !attached)
        return attached;
    // The layout is set before the attached file is first touched, as SQLCipher requires.
    platform::Status exported = source.executeUpdate(
        QStringLiteral("PRAGMA encrypted.cipher_page_size = %1;").arg(SqliteDBEncryptManager::kCipherPageSize));
    if (exported)
        exported = source.executeUpdate(QStringLiteral("SELECT sqlcipher_export('encrypted');"));
    platform::Status detached = source.executeUpdate(QStringLiteral("DETACH DATABASE encrypted;"));
    if (!exported)
        return exported;
    if (!detached)
        return detached;
    // Everything of the source file is now in the main file and the log is empty, so nothing
    // plain is left to sit beside the encrypted file.
    auto checkpoint = source.executeQuery(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE);"));
    if (!checkpoint)
        return checkpoint.error();
    DbResultSet& rows = checkpoint.value();
    if (rows.next() && rows.int64(0) != 0)
        return dberror::make(SQLITE_BUSY, QStringLiteral("another connection holds the write-ahead log"));
    if (!rows.status())
        return rows.status();
    rows.close();
    // A commit by another connection since the export began would be missing from the copy.
    const platform::Result<qint64> versionAfter = dataVersion(source);
    if (!versionAfter)
        return versionAfter.error();
    if (versionAfter.value() != versionBefore.value())
        return dberror::make(SQLITE_BUSY, QStringLiteral("another connection wrote to the database meanwhile"));
    return {};
}

// Replaces the file at `path` by its encrypted copy in the current layout. `readSource` makes
// the opened source connection readable (nothing for a plain file).
platform::Status convertInPlace(const QString& path, const QByteArray& passphrase,
                                const std::function<platform::Status(DbConnection&)>& readSource)
{
    const QString temporaryPath = SqliteDBEncryptManager::encryptedDatabaseTemporaryPath(path);
    removeEncryptedCopy(temporaryPath);
    if (QFileInfo::exists(temporaryPath))
        return dberror::make(dberror::FileOperationFailed, QStringLiteral("cannot remove the old copy ") + temporaryPath);

    platform::Status exported;
    {
        DbConnection source(path);
        if (platform::Status opened = source.open(); !opened)
            return opened;
        if (platform::Status readable = readSource(source); !readable)
            return readable;
        source.setMaxBusyRetryTimeInterval(kConversionBusyTimeout);
        exported = exportEncryptedCopy(source, temporaryPath, passphrase);
    } // closed here, which removes the source file's (empty) write-ahead log
    if (!exported) {
        removeEncryptedCopy(temporaryPath);
        return exported;
    }
    // A log that survived the close belongs to another connection and may hold pages the copy
    // lacks: keep the source file.
    if (QFileInfo(dbfiles::withCompanions(path).at(1)).size() > 0) {
        removeEncryptedCopy(temporaryPath);
        return dberror::make(SQLITE_BUSY, QStringLiteral("the database is in use by another connection"));
    }
    if (!dbfiles::syncToDisk(temporaryPath)) {
        removeEncryptedCopy(temporaryPath);
        return dberror::make(dberror::FileOperationFailed, QStringLiteral("cannot flush ") + temporaryPath);
    }
    const platform::Status replaced = dbfiles::replaceWhileUnused(path, [&]() -> platform::Status {
        // Stale companions of the source file must not be read against the encrypted one.
        const QStringList files = dbfiles::withCompanions(path);
        for (const QString& companion : files.mid(1)) {
            if (platform::Status removed = dbfiles::removeIfPresent(companion); !removed)
                return removed;
        }
        // The rename replaces the file in one step: a crash leaves one whole file or the other.
        return dbfiles::renameReplacing(temporaryPath, path);
    });
    if (!replaced)
        removeEncryptedCopy(temporaryPath);
    return replaced;
}

} // namespace

QByteArray SqliteDBEncryptManager::databasePassphrase()
{
    std::lock_guard lock(g_databasePassphraseMutex);
    return g_databasePassphrase;
}

void SqliteDBEncryptManager::setDatabasePassphrase(const QByteArray& passphrase)
{
    std::lock_guard lock(g_databasePassphraseMutex);
    g_databasePassphrase = passphrase;
}

bool SqliteDBEncryptManager::databaseEncryptedAlreadyWithPath(const QString& path, platform::Error* error)
{
    DbConnection db(path);
    return databaseEncryptedAlreadyWithDatabase(&db, error);
}

bool SqliteDBEncryptManager::databaseEncryptedAlreadyWithDatabase(DbConnection* db, platform::Error* error)
{
    if (!db) {
        if (error)
            *error = platform::Error::make(kErrorDomain, 0, QStringLiteral("no database connection"));
        return false;
    }
    if (platform::Status opened = db->open(); !opened) {
        if (error)
            *error = opened.error();
        return false;
    }
    const platform::Status probe = db->executeUpdate(kProbeStatement);
    if (probe)
        return false;
    if (probe.error().code == SQLITE_NOTADB)
        return true;
    if (error)
        *error = probe.error();
    return false;
}

platform::Status SqliteDBEncryptManager::encryptExistDatabase(const QString& path, const QByteArray& passphrase)
{
    return convertInPlace(path, passphrase, [](DbConnection&) { return platform::Status(); });
}

platform::Status SqliteDBEncryptManager::upgradeLegacyEncryptedDatabase(const QString& path, const QByteArray& passphrase)
{
    {
        DbConnection probe(path);
        if (platform::Status opened = probe.open(DbConnection::kOpenReadWrite); !opened)
            return opened;
        if (platform::Status keyed = probe.setKey(passphrase); !keyed)
            return keyed;
        if (platform::Status read = probe.executeStatements(QStringLiteral("SELECT count(*) FROM sqlite_master;")); !read)
            return read; // a wrong passphrase, or no database at all
        if (probe.cipherPageSize() == kCipherPageSize)
            return {};
    }
    return convertInPlace(path, passphrase, [&](DbConnection& legacy) -> platform::Status {
        if (platform::Status keyed = legacy.setKey(passphrase); !keyed)
            return keyed;
        if (legacy.cipherPageSize() != kLegacyCipherPageSize)
            return dberror::make(SQLITE_NOTADB, QStringLiteral("the file is no longer in the legacy layout"));
        return {};
    });
}

platform::Status SqliteDBEncryptManager::rekeyDatabase(const QString& path, const QByteArray& passphrase,
                                                       const QByteArray& newPassphrase)
{
    return convertInPlace(path, newPassphrase, [&](DbConnection& source) -> platform::Status {
        if (platform::Status keyed = source.setKey(passphrase); !keyed)
            return keyed;
        return source.executeStatements(QStringLiteral("SELECT count(*) FROM sqlite_master;"));
    });
}

bool SqliteDBEncryptManager::pragmaKey(const QByteArray& passphrase, DbConnection* db)
{
    if (passphrase.isEmpty() || !db)
        return false;
    return static_cast<bool>(db->setKey(passphrase));
}

QString SqliteDBEncryptManager::encryptedDatabaseTemporaryPath(const QString& path)
{
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    const QString name = info.completeBaseName() + QStringLiteral("_encrypte");
    return info.dir().filePath(suffix.isEmpty() ? name : name + u'.' + suffix);
}

bool SqliteDBEncryptManager::cleanEncryptedDatabaseTemporaryPath(const QString& path)
{
    return static_cast<bool>(dbfiles::removeIfPresent(path));
}

void SqliteDBEncryptManager::clearEncryptedDatabaseTemporary(const QString& folder)
{
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo file(it.next());
        if (file.completeBaseName().contains(QStringLiteral("_encrypte")) && !QFile::remove(file.filePath()))
            LOG_ERROR(u"cannot remove the leftover temporary copy %@", file.filePath());
    }
}

std::optional<QVariantMap> SqliteDBEncryptManager::dictionaryFromUserDaults()
{
    const QVariant stored = platform::UserDefaults::standardUserDefaults().objectForKey(kUserDatabaseEncryptedKey);
    if (stored.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return stored.toMap();
}

void SqliteDBEncryptManager::writeUserDatabaseEncrypted(bool encrypted, std::int64_t uid)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    QVariantMap marks = dictionaryFromUserDaults().value_or(QVariantMap());
    marks.insert(userDatabaseEncryptedEntry(uid), encrypted);
    defaults.setObject(marks, kUserDatabaseEncryptedKey);
    if (platform::Status written = defaults.synchronize(); !written)
        LOG_ERROR(u"cannot write the user defaults: %@", written.error().localizedDescription());
}

bool SqliteDBEncryptManager::userDatabaseEncryptedAlready(std::int64_t uid)
{
    return dictionaryFromUserDaults().value_or(QVariantMap()).value(userDatabaseEncryptedEntry(uid)).toBool();
}
