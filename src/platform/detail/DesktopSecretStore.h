#pragma once

#include "platform/SecretStore.h"

#include <chrono>

namespace platform::detail {

// The desktop's keyring: the Secret Service (GNOME Keyring, KWallet) through QtKeychain, under
// the service name "tovane". Each call waits in a local event loop for the keyring's answer, at
// most `timeout`: a keyring that would first ask the user to unlock it and gets no answer counts
// as none (a locked keyring asks the user to unlock it: the wait leaves time for the answer).
// Says once in the log when no keyring answers. One thread at a time: the main thread or a
// global queue's worker (the start reads the installation's keys on one).
class DesktopSecretStore final : public SecretStore {
public:
    static inline const QString kServiceName = QStringLiteral("tovane");

    explicit DesktopSecretStore(std::chrono::milliseconds timeout = std::chrono::seconds(30));

    Lookup readSecret(const QString& name) override;
    Status writeSecret(const QString& name, const QByteArray& secret) override;

private:
    void sayUnavailableOnce(const QString& reason);

    const std::chrono::milliseconds m_timeout;
    bool m_saidUnavailable = false;
};

} // namespace platform::detail
