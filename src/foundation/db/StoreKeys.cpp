#include "foundation/db/StoreKeys.h"

#include "foundation/db/DbConnection.h"
#include "foundation/db/DbError.h"
#include "foundation/db/SqliteDBEncryptManager.h"
#include "foundation/db/detail/DatabaseFiles.h"

#include "platform/Log.h"

#include <QDateTime>
#include <QFileInfo>

#include <sqlite3.h>

#include <mutex>

namespace {

std::mutex g_installationKeyMutex;
QByteArray g_installationKey; // guarded by g_installationKeyMutex
std::shared_future<void> g_installationKeyRead; // guarded by g_installationKeyMutex; invalid when none

const QString kReadSchema = QStringLiteral("SELECT count(*) FROM sqlite_master;");

// Keys the connection and reads the schema, which only the right key can.
platform::Status keyAndRead(DbConnection& db, const QByteArray& passphrase)
{
    if (platform::Status keyed = db.setKey(passphrase); !keyed)
        return keyed;
    return db.executeStatements(kReadSchema);
}

// Whether the passphrase opens the file: false on "not a database", an error on anything else.
platform::Result<bool> opensWith(const QString& path, const QByteArray& passphrase)
{
    DbConnection db(path);
    if (platform::Status opened = db.open(DbConnection::kOpenReadWrite); !opened)
        return opened.error();
    const platform::Status read = keyAndRead(db, passphrase);
    if (read)
        return true;
    if (read.error().code == SQLITE_NOTADB)
        return false;
    return read.error();
}

// Moves the file and its companions to "<file>.nokey-<time>" (and its companions' names after
// it); nothing is removed.
void moveAside(const QString& path)
{
    const QString aside = path + QStringLiteral(".nokey-") +
                          QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmsszzz"));
    const QStringList files = dbfiles::withCompanions(path);
    const QStringList targets = dbfiles::withCompanions(aside);
    for (qsizetype i = 0; i < files.size(); ++i) {
        if (!QFileInfo::exists(files.at(i)))
            continue;
        if (platform::Status moved = dbfiles::renameReplacing(files.at(i), targets.at(i)); !moved) {
            LOG_ERROR(u"cannot move %@ aside: %@", files.at(i), moved.error().localizedDescription());
            return;
        }
    }
    LOG_ERROR(u"no key opens %@: kept as %@, and the user's data starts afresh", path, aside);
}

} // namespace

void StoreKeys::setInstallationKey(const QByteArray& key)
{
    std::lock_guard lock(g_installationKeyMutex);
    g_installationKey = key;
}

void StoreKeys::setInstallationKeyPending(std::shared_future<void> read)
{
    std::lock_guard lock(g_installationKeyMutex);
    g_installationKeyRead = std::move(read);
}

void StoreKeys::waitForInstallationKey()
{
    std::shared_future<void> read;
    {
        std::lock_guard lock(g_installationKeyMutex);
        read = g_installationKeyRead;
    }
    // Outside the lock: the read itself sets the key.
    if (read.valid())
        read.wait();
}

QByteArray StoreKeys::storeKey()
{
    waitForInstallationKey();
    {
        std::lock_guard lock(g_installationKeyMutex);
        if (!g_installationKey.isEmpty())
            return g_installationKey.toHex();
    }
    return SqliteDBEncryptManager::databasePassphrase();
}

platform::Status StoreKeys::keyStore(DbConnection& db, int openFlags)
{
    const QByteArray key = storeKey();
    const QByteArray former = SqliteDBEncryptManager::databasePassphrase();
    if (key == former)
        return db.setKey(key);
    const platform::Status read = keyAndRead(db, key);
    if (read || read.error().code != SQLITE_NOTADB)
        return read;
    db.close();
    if (platform::Status reopened = db.open(openFlags); !reopened)
        return reopened;
    return db.setKey(former);
}

platform::Result<StoreKeys::Keying> StoreKeys::keyingOf(const QString& path)
{
    if (!QFileInfo::exists(path))
        return Keying::Plain;
    platform::Error probeError;
    if (!SqliteDBEncryptManager::databaseEncryptedAlreadyWithPath(path, &probeError))
        return probeError.domain.isEmpty() ? platform::Result<Keying>(Keying::Plain) : probeError;
    const QByteArray key = storeKey();
    const platform::Result<bool> current = opensWith(path, key);
    if (!current)
        return current.error();
    if (current.value())
        return Keying::StoreKey;
    const QByteArray former = SqliteDBEncryptManager::databasePassphrase();
    if (former == key)
        return Keying::NoKey;
    const platform::Result<bool> formerOpens = opensWith(path, former);
    if (!formerOpens)
        return formerOpens.error();
    return formerOpens.value() ? Keying::FormerPassphrase : Keying::NoKey;
}

void StoreKeys::bringToStoreKey(const QString& path)
{
    const platform::Result<Keying> keying = keyingOf(path);
    if (!keying) {
        LOG_ERROR(u"cannot tell the key of %@: %@", path, keying.error().localizedDescription());
        return;
    }
    switch (keying.value()) {
    case Keying::Plain:
    case Keying::StoreKey:
        return;
    case Keying::FormerPassphrase:
        if (platform::Status rekeyed = SqliteDBEncryptManager::rekeyDatabase(path, SqliteDBEncryptManager::databasePassphrase(), storeKey());
            !rekeyed)
            LOG_ERROR(u"cannot rekey %@: %@", path, rekeyed.error().localizedDescription());
        else
            LOG_INFO(u"%@ is keyed with this installation's key now", path);
        return;
    case Keying::NoKey:
        moveAside(path);
        return;
    }
}
