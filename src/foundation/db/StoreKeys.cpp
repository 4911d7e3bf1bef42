#include "foundation/db/StoreKeys.h"

#include "foundation/db/DbConnection.h"
#include "foundation/db/DbError.h"
#include "foundation/db/SqliteDBEncryptManager.h"
#include "foundation/db/StoreNotices.h"
#include "foundation/db/detail/DatabaseFiles.h"
#include "foundation/db/detail/OpenDatabaseFiles.h"

#include "platform/Log.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

#include <algorithm>
#include <mutex>

namespace {

std::mutex g_installationKeyMutex;
QByteArray g_installationKey; // guarded by g_installationKeyMutex
QList<QByteArray> g_keysOfStoresSetAside; // guarded by g_installationKeyMutex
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

const QString kAsideMark = QStringLiteral(".nokey-");

// Renames the file and its companions to those of `to`. A companion `from` lacks goes from `to`
// too, since it would be read against the file that arrives there.
platform::Status moveWithCompanions(const QString& from, const QString& to)
{
    const QStringList files = dbfiles::withCompanions(from);
    const QStringList targets = dbfiles::withCompanions(to);
    for (qsizetype i = 0; i < files.size(); ++i) {
        const platform::Status moved = QFileInfo::exists(files.at(i)) ? dbfiles::renameReplacing(files.at(i), targets.at(i))
                                                                       : dbfiles::removeIfPresent(targets.at(i));
        if (!moved)
            return moved;
    }
    return {};
}

// Moves the store and its companions to "<file>.nokey-<time>"; nothing is removed. Only while
// no connection of this process has it open: a connection keeps the moved file, but looks its
// log up by the old name, where the next store's log will be.
bool moveAside(const QString& path)
{
    const QString aside =
        path + kAsideMark + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmsszzz"));
    const platform::Status moved = dbfiles::replaceWhileUnused(path, [&] { return moveWithCompanions(path, aside); });
    if (!moved) {
        LOG_ERROR(u"no key opens %@, and it cannot be moved aside: %@", path, moved.error().localizedDescription());
        return false;
    }
    LOG_ERROR(u"no key opens %@: kept as %@", path, aside);
    return true;
}

// Puts back, where no store is now, the newest store set aside that this start's key opens;
// whether one came back.
bool takeBack(const QString& path)
{
    for (const QString& aside : StoreKeys::storesSetAside(path)) {
        const platform::Result<StoreKeys::Keying> keying = StoreKeys::keyingOf(aside);
        if (!keying || keying.value() != StoreKeys::Keying::StoreKey)
            continue;
        const platform::Status moved = dbfiles::replaceWhileUnused(path, [&] { return moveWithCompanions(aside, path); });
        if (!moved) {
            LOG_ERROR(u"cannot take %@ back as %@: %@", aside, path, moved.error().localizedDescription());
            return false;
        }
        LOG_INFO(u"%@ opens with this start's key: taken back as %@", aside, path);
        return true;
    }
    return false;
}

} // namespace

void StoreKeys::setInstallationKey(const QByteArray& key)
{
    std::lock_guard lock(g_installationKeyMutex);
    g_installationKey = key;
}

void StoreKeys::setKeysOfStoresSetAside(const QList<QByteArray>& keys)
{
    std::lock_guard lock(g_installationKeyMutex);
    g_keysOfStoresSetAside = keys;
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

platform::Result<std::optional<QByteArray>> StoreKeys::passphraseOpening(const QString& path)
{
    QList<QByteArray> passphrases{storeKey()};
    {
        std::lock_guard lock(g_installationKeyMutex);
        for (const QByteArray& key : std::as_const(g_keysOfStoresSetAside))
            passphrases.append(key.toHex());
    }
    for (const QByteArray& passphrase : std::as_const(passphrases)) {
        const platform::Result<bool> opens = opensWith(path, passphrase);
        if (!opens)
            return opens.error();
        if (opens.value())
            return std::optional(passphrase);
    }
    return std::optional<QByteArray>();
}

QStringList StoreKeys::storesSetAside(const QString& path)
{
    const QFileInfo store(path);
    const QString prefix = store.fileName() + kAsideMark;
    QStringList found;
    for (const QString& name : store.dir().entryList({prefix + u'*'}, QDir::Files, QDir::Name | QDir::Reversed)) {
        // The rest of the name is the time; its companions end in "-wal" and "-shm".
        const QStringView time = QStringView(name).mid(prefix.size());
        if (!time.isEmpty() && std::all_of(time.begin(), time.end(), [](QChar c) { return c.isDigit(); }))
            found.append(store.dir().filePath(name));
    }
    return found;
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
        // No store yet, or none since one was set aside: one that opens now comes back.
        if (!QFileInfo::exists(path))
            (void)takeBack(path);
        return;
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
        if (!moveAside(path))
            return;
        if (takeBack(path)) {
            StoreNotices::post(StoreNotices::Notice::HistoryTakenBack);
        } else {
            LOG_ERROR(u"the user's data of %@ starts afresh", path);
            StoreNotices::post(StoreNotices::Notice::HistorySetAside);
        }
        return;
    }
}
