#pragma once

#include <QString>

// The chat history of user stores set aside (StoreKeys::bringToStoreKey) brought back into the
// store in use. A start without the keyring makes a store of its own, which the keyring's return
// sets aside; the messages it holds were acknowledged to the server, so they exist nowhere
// else. Each store set aside that a key of this start opens (StoreKeys::passphraseOpening) has
// its messages and conversations merged into the store at `path`, each message once, in one
// transaction; only then is the file removed. A merge that fails or is cut short leaves the
// file for the next set-up, which merges it again without doubling what arrived before. A
// store no key of this start opens stays aside for a start with its key. Runs in the user's
// set-up, after the store at `path` has the running schema and while no queue has it open.
namespace set_aside_stores {

// Merges and removes every store of `path` set aside that a key of this start opens; the number
// of stores merged. Failures are logged and leave the store set aside as it is.
int mergeInto(const QString& path);

} // namespace set_aside_stores
