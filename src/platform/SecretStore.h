#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace platform {

// The system's store of the application's secrets (the desktop's keyring), where keys that must
// not lie in the data folder are kept. An entry is a name and its bytes. The desktop
// implementation waits for the keyring's answer in a local event loop: call it on the main
// thread or a global queue's worker, never a serial queue's (the wait would run its next blocks).
class SecretStore {
public:
    // What a read found. `available` is false when no keyring answered: the caller keeps its
    // secret where it kept it before, and the store has said so once in the log.
    struct Lookup {
        bool available = false;
        std::optional<QByteArray> secret; // nothing when the keyring has no such entry
    };

    virtual ~SecretStore() = default;

    virtual Lookup readSecret(const QString& name) = 0;
    virtual Status writeSecret(const QString& name, const QByteArray& secret) = 0;
};

// The entry of this installation's secret of the given kind: the kind and the data folder, so
// that two installations of one user (two data folders) keep keys of their own.
QString installationSecretName(const QString& kind);

// `length` bytes from the system's source of randomness (getrandom), fit for keys.
QByteArray randomKey(int length);

// This installation's key of the given kind, `length` random bytes: the one in the store, else
// `adopted` (a key kept elsewhere until now) or a fresh one, written to the store first. Nothing
// when no keyring answered or the write failed, so the caller keeps its former key.
std::optional<QByteArray> installationKey(SecretStore& store, const QString& kind, int length,
                                          const std::optional<QByteArray>& adopted = std::nullopt);

} // namespace platform
