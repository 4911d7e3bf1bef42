#pragma once

#include <QByteArray>
#include <QString>

#include <mutex>
#include <optional>

// Keeps the remembered accounts' login tickets and their cipher keys out of the account stores
// in clear: the stores keep their columns, holding these values sealed with AES-256-GCM under a
// key of this installation. The key lives in a file of its own outside the databases (owner
// read and write only), made on first use.
//
// A sealed value is "v1:" and the Base64 of nonce, cipher text and tag. A stored value without
// that prefix was written before values were sealed and is read as it stands (the next save
// seals it). A value that cannot be opened (another installation's key, a damaged text) reads
// as "", so the account has to log in with its password again. Thread-safe.
//
// Where the desktop has a keyring, the key lives there instead (keepKeyIn), and the file goes. A
// start that finds no keyring seals with the file's key; a value the keyring's key sealed stays
// as it is stored then (sealInPlaceOf), so the keyring's return opens it again.
namespace platform {
class SecretStore;
}

class AccountSecretCipher {
public:
    // The cipher of the application's key file, "account-secrets.key" in the Library folder.
    static AccountSecretCipher& shared();

    explicit AccountSecretCipher(QString keyPath);

    // Takes the key from the keyring, or puts the file's key (a fresh one when there is no file)
    // there first; then removes the file. Without a keyring the key stays in its file. Main
    // thread, before the first seal or open.
    void keepKeyIn(platform::SecretStore& store);

    // "" stays "" (there is nothing to hide); "" too when no key can be had, so nothing secret
    // is ever written in clear.
    QString seal(const QString& plain) const;
    QString open(const QString& stored) const;
    // What to store in place of `stored`: `plain` sealed, or `stored` itself when this start has
    // no keyring and `stored` is sealed under a key it lacks (the keyring's, most likely), which
    // only a start with the keyring can open again.
    QString sealInPlaceOf(const QString& stored, const QString& plain) const;

    const QString& keyPath() const { return m_keyPath; }

private:
    // The key, read from its file or made and written there; nothing when neither worked.
    std::optional<QByteArray> key() const;

    const QString m_keyPath;
    mutable std::mutex m_mutex;
    mutable std::optional<QByteArray> m_key; // guarded by m_mutex
    bool m_keyFromKeyring = false;           // guarded by m_mutex
};
