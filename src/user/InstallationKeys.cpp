#include "user/InstallationKeys.h"

#include "user/db/detail/AccountSecretCipher.h"

#include "foundation/db/StoreKeys.h"

#include "platform/DispatchQueue.h"
#include "platform/SecretStore.h"

#include <future>

void loadInstallationKeys(platform::SecretStore& store)
{
    StoreKeys::setInstallationKey(
        platform::installationKey(store, QStringLiteral("store-key"), StoreKeys::kInstallationKeyLength).value_or(QByteArray()));
    AccountSecretCipher::shared().keepKeyIn(store);
}

void loadInstallationKeysInBackground(std::shared_ptr<platform::SecretStore> store)
{
    auto read = std::make_shared<std::promise<void>>();
    StoreKeys::setInstallationKeyPending(read->get_future().share());
    platform::DispatchQueue::global(platform::QueuePriority::High)->async([store = std::move(store), read] {
        loadInstallationKeys(*store);
        read->set_value();
    });
}
