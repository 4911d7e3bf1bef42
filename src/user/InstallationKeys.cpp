#include "user/InstallationKeys.h"

#include "user/db/detail/AccountSecretCipher.h"

#include "foundation/db/StoreKeys.h"
#include "foundation/db/StoreNotices.h"

#include "platform/DispatchQueue.h"
#include "platform/KeyFile.h"
#include "platform/Log.h"
#include "platform/Sandbox.h"
#include "platform/SecretStore.h"

#include <QFile>

#include <future>

namespace {

// The stores' key where no keyring keeps it: beside the tickets' key file, in the Library folder.
QString storeKeyFile()
{
    return platform::Sandbox::libraryDirectory() + QStringLiteral("/store-key.key");
}

void loadStoreKey(platform::SecretStore& store)
{
    const QString file = storeKeyFile();
    StoreKeys::setKeysOfStoresSetAside({});
    const std::optional<QByteArray> fileKey = platform::keyfile::read(file, StoreKeys::kInstallationKeyLength);
    if (const std::optional<QByteArray> kept =
            platform::installationKey(store, QStringLiteral("store-key"), StoreKeys::kInstallationKeyLength, fileKey)) {
        StoreKeys::setInstallationKey(*kept);
        if (!fileKey)
            return;
        if (*fileKey != *kept) {
            // Made on a start without the keyring while the keyring held another key: the stores
            // of that start, set aside now, open only with it, and their history is merged back.
            LOG_WARN(u"%@ stays: it holds the key of stores made while no keyring answered", file);
            StoreKeys::setKeysOfStoresSetAside({*fileKey});
        } else if (!QFile::remove(file)) {
            LOG_ERROR(u"the stores' key is in the keyring now, but %@ cannot be removed", file);
        } else {
            LOG_INFO(u"the stores' key moved from %@ into the keyring", file);
        }
        return;
    }
    const std::optional<platform::keyfile::FileKey> kept = platform::keyfile::readOrCreate(file, StoreKeys::kInstallationKeyLength);
    if (!kept) {
        // Nowhere to keep a key: this start's stores get a key of its own, which goes with it, so
        // the next start sets them aside as it does any store whose key is lost.
        LOG_ERROR(u"no keyring keeps the stores' key and %@ cannot be made: this start's stores get a key that is kept nowhere",
                  file);
        StoreKeys::setInstallationKey(platform::randomKey(StoreKeys::kInstallationKeyLength));
        StoreNotices::post(StoreNotices::Notice::HistoryNotKept);
        return;
    }
    StoreKeys::setInstallationKey(kept->key);
    if (kept->madeNow) {
        LOG_WARN(u"the stores' key is kept in %@, readable by this user alone, since no keyring answered", file);
        StoreNotices::post(StoreNotices::Notice::KeysKeptInFile);
    }
}

} // namespace

void loadInstallationKeys(platform::SecretStore& store)
{
    loadStoreKey(store);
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
