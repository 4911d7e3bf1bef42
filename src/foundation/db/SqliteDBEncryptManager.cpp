#include "foundation/db/SqliteDBEncryptManager.h"

#include "foundation/db/DbConnection.h"
#include "foundation/db/DbError.h"
#include "foundation/db/detail/DatabaseFiles.h"

#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <chrono>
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

// Writes the encrypted copy of the open plain database to `temporaryPath`.
platform::Status exportEncryptedCopy(DbConnection& plain, const QString& temporaryPath, const QByteArray& passphrase)
{
    // Compacts first so the copy carries no free pages; a failure here costs only space.
    (void)plain.executeUpdate(QStringLiteral("vacuum;"));
    // The path and the key are bound, so neither can change what the statement does.
    if (platform::Status attached = plain.executeUpdate(QStringLiteral("ATTACH DATABASE ? AS encrypted KEY ?;"),
                                                        {temporaryPath, passphrase});
        !attached)
        return attached;
    platform::Status exported = plain.executeUpdate(QStringLiteral("SELECT sqlcipher_export('encrypted');"));
    platform::Status detached = plain.executeUpdate(QStringLiteral("DETACH DATABASE encrypted;"));
    if (!exported)
        return exported;
    if (!detached)
        return detached;
    // Everything of the plain file is now in the main file and the log is empty, so nothing
    // plain is left to sit beside the encrypted file.
    auto checkpoint = plain.executeQuery(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE);"));
    if (!checkpoint)
        return checkpoint.error();
    DbResultSet& rows = checkpoint.value();
    if (rows.next() && rows.int64(0) != 0)
        return dberror::make(SQLITE_BUSY, QStringLiteral("another connection holds the write-ahead log"));
    return rows.status();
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
    const QString temporaryPath = encryptedDatabaseTemporaryPath(path);
    removeEncryptedCopy(temporaryPath);
    if (QFileInfo::exists(temporaryPath))
        return dberror::make(dberror::FileOperationFailed, QStringLiteral("cannot remove the old copy ") + temporaryPath);

    platform::Status exported;
    {
        DbConnection plain(path);
        if (platform::Status opened = plain.open(); !opened)
            return opened;
        plain.setMaxBusyRetryTimeInterval(kConversionBusyTimeout);
        exported = exportEncryptedCopy(plain, temporaryPath, passphrase);
    } // closed here, which removes the plain file's (empty) write-ahead log
    if (!exported) {
        removeEncryptedCopy(temporaryPath);
        return exported;
    }
    // A log that survived the close belongs to another connection and may hold pages the copy
    // lacks: keep the plain file.
    if (QFileInfo(dbfiles::withCompanions(path).at(1)).size() > 0) {
        removeEncryptedCopy(temporaryPath);
        return dberror::make(SQLITE_BUSY, QStringLiteral("the database is in use by another connection"));
    }
    if (!dbfiles::syncToDisk(temporaryPath)) {
        removeEncryptedCopy(temporaryPath);
        return dberror::make(dberror::FileOperationFailed, QStringLiteral("cannot flush ") + temporaryPath);
    }
    // Stale companions of the plain file must not be read against the encrypted one.
    const QStringList files = dbfiles::withCompanions(path);
    for (const QString& companion : files.mid(1)) {
        if (platform::Status removed = dbfiles::removeIfPresent(companion); !removed) {
            removeEncryptedCopy(temporaryPath);
            return removed;
        }
    }
    // The rename replaces the plain file in one step: a crash leaves one whole file or the other.
    if (platform::Status moved = dbfiles::renameReplacing(temporaryPath, path); !moved) {
        removeEncryptedCopy(temporaryPath);
        return moved;
    }
    return {};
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
