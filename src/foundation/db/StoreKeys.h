#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <future>
#include <optional>

class DbConnection;

// The key of the user stores (the encrypted user databases). Each installation has a key of its
// own, made at its first start and kept in the desktop's keyring, or where no keyring answers in
// a file of this user's alone; the start-up hands it over with setInstallationKey(). The
// configured passphrase (SqliteDBEncryptManager::databasePassphrase()), which every store was
// keyed with before stores had keys of their own, only opens such old stores to rekey them. A
// start where neither the keyring nor the file can keep a key keys its stores with a random key
// of its own, which ends with it: the next start sets those stores aside as it does any whose
// key is lost.
//
// A store of the configured passphrase is rekeyed at the set-up of its user (bringToStoreKey);
// until that has succeeded (another connection may hold the file then) its openings fall back to
// the configured passphrase, so it keeps working. Thread-safe.
class StoreKeys {
public:
    static constexpr int kInstallationKeyLength = 32; // 256 bits

    // Raw key bytes; empty puts the configured passphrase back.
    static void setInstallationKey(const QByteArray& key);
    // Raw bytes of the other keys this start knows (a key file kept beside the keyring's key):
    // they key no store in use, only stores set aside on starts that had them, whose history
    // SetAsideStores merges back.
    static void setKeysOfStoresSetAside(const QList<QByteArray>& keys);
    // The start reads the key on a worker (the keyring may take a while to answer): until `read`
    // is ready, storeKey() and waitForInstallationKey() wait for it.
    static void setInstallationKeyPending(std::shared_future<void> read);
    // Returns once no read of the installation's keys is pending.
    static void waitForInstallationKey();
    // The passphrase the stores are keyed with now: the installation key in hexadecimal, else the
    // configured passphrase.
    static QByteArray storeKey();

    // Keys an open connection of a store with storeKey(). A file that still has the configured
    // passphrase is keyed with that instead: the connection is closed and opened again (with
    // `openFlags`), since a failed keyed read sticks to it.
    static platform::Status keyStore(DbConnection& db, int openFlags);

    enum class Keying {
        Plain,            // no file, or an unencrypted one
        StoreKey,         // opens with storeKey()
        FormerPassphrase, // opens only with the configured passphrase
        NoKey,            // opens with neither: its key is lost
    };
    // Which key opens the file; an error when it cannot be read for another reason (locked,
    // unreadable), which says nothing of its key.
    static platform::Result<Keying> keyingOf(const QString& path);
    // The passphrase among this start's (storeKey(), then the keys of stores set aside) that
    // opens the file; nothing when none does; an error when it cannot be read for another reason.
    static platform::Result<std::optional<QByteArray>> passphraseOpening(const QString& path);

    // The stores of `path` moved aside ("<file>.nokey-<time>"), newest first.
    static QStringList storesSetAside(const QString& path);

    // Brings the store at `path` to storeKey() before its user's set-up reads it: a file of the
    // configured passphrase is rekeyed in place (the encryption manager's export and rename); a
    // file that no key opens is moved aside with its companions ("<file>.nokey-<time>"), never
    // deleted. Where no store is then, the newest one set aside that storeKey() opens comes back
    // (a start with the keyring again after one without); when none does, the set-up starts the
    // user afresh from the template. The user is told of either (StoreNotices). Files are moved
    // only while no connection of this process has the store open. A failure is logged and
    // leaves the file as it is.
    static void bringToStoreKey(const QString& path);
};
