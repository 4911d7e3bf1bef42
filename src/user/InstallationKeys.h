#pragma once

#include <memory>

namespace platform {
class SecretStore;
}

// Takes this installation's keys from the desktop's keyring, making them at the first start: the
// key of the user stores (StoreKeys) and the key sealing the remembered login tickets. A key kept
// in its file until now (Library/store-key.key, Library/account-secrets.key) moves into the
// keyring. Where no keyring answers both keys are kept in those files, readable by this user
// alone; when the stores' key file is made the user is told (StoreNotices). At start-up, before
// the first login, on a thread that may run an event loop of its own (the desktop's keyring
// waits in one): the main thread or a global queue's.
void loadInstallationKeys(platform::SecretStore& store);

// The same on a worker of the global queues, so that the start does not wait for the keyring:
// the stores' key (StoreKeys::storeKey) and the tickets' key wait for it when first asked for,
// which a first start does only after its welcome pages. Main thread, at start-up.
void loadInstallationKeysInBackground(std::shared_ptr<platform::SecretStore> store);
