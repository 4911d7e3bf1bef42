#include "platform/SecretStore.h"

#include "platform/Log.h"
#include "platform/Sandbox.h"

#include <QRandomGenerator>

#include <vector>

namespace platform {

QByteArray randomKey(int length)
{
    std::vector<quint32> words(static_cast<size_t>((length + 3) / 4));
    QRandomGenerator::system()->fillRange(words.data(), static_cast<qsizetype>(words.size()));
    return QByteArray(reinterpret_cast<const char*>(words.data()), length);
}

QString installationSecretName(const QString& kind)
{
    return kind + u' ' + Sandbox::homeDirectory();
}

std::optional<QByteArray> installationKey(SecretStore& store, const QString& kind, int length,
                                          const std::optional<QByteArray>& adopted)
{
    const QString name = installationSecretName(kind);
    const SecretStore::Lookup found = store.readSecret(name);
    if (!found.available)
        return std::nullopt;
    if (found.secret) {
        if (found.secret->size() == length)
            return found.secret;
        // Not a key of ours: leave it as it is rather than overwrite what someone keeps there.
        LOG_ERROR(u"the keyring's entry \"%@\" is not a key of %d bytes", name, length);
        return std::nullopt;
    }
    const QByteArray key = adopted && adopted->size() == length ? *adopted : randomKey(length);
    if (const Status written = store.writeSecret(name, key); !written) {
        LOG_ERROR(u"cannot keep the key \"%@\" in the keyring: %@", kind, written.error().localizedDescription());
        return std::nullopt;
    }
    return key;
}

} // namespace platform
