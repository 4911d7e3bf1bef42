#pragma once

#include "platform/Error.h"
#include "platform/SecretStore.h"

#include <QHash>

namespace testsupport {

// A keyring in memory. `available = false` plays a machine where no keyring answers;
// `refuseWrites` one that reads but will not keep a new entry. Main thread.
class FakeSecretStore final : public platform::SecretStore {
public:
    Lookup readSecret(const QString& name) override
    {
        if (!available)
            return {};
        const auto found = entries.constFind(name);
        return {true, found == entries.cend() ? std::nullopt : std::optional<QByteArray>(*found)};
    }

    platform::Status writeSecret(const QString& name, const QByteArray& secret) override
    {
        if (!available || refuseWrites)
            return platform::Error::make(QStringLiteral("testsupport.keyring"), 1, QStringLiteral("the keyring refused"));
        entries.insert(name, secret);
        return {};
    }

    bool available = true;
    bool refuseWrites = false;
    QHash<QString, QByteArray> entries;
};

} // namespace testsupport
