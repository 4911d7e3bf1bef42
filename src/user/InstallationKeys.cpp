#include "user/InstallationKeys.h"

#include "user/db/detail/AccountSecretCipher.h"

#include "foundation/db/StoreKeys.h"

#include "platform/SecretStore.h"

void loadInstallationKeys(platform::SecretStore& store)
{
    StoreKeys::setInstallationKey(
        platform::installationKey(store, QStringLiteral("store-key"), StoreKeys::kInstallationKeyLength).value_or(QByteArray()));
    AccountSecretCipher::shared().keepKeyIn(store);
}
