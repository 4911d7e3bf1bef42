#pragma once

namespace platform {
class SecretStore;
}

// Takes this installation's keys from the desktop's keyring, making them at the first start: the
// key of the user stores (StoreKeys) and the key sealing the remembered login tickets (which
// moves there from its file). Where no keyring answers both stay as they were: the configured
// passphrase and the key file. Main thread, at start-up, before the first login.
void loadInstallationKeys(platform::SecretStore& store);
