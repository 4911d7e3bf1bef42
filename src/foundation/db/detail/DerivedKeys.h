#pragma once

#include <QByteArray>
#include <QString>

namespace dbkeys {

// SQLCipher turns a passphrase into the file's page key with PBKDF2 over the salt stored in the
// file's first 16 bytes, on every keyed open; a login opens each user database several times
// (set-up, version check, its queue), and each derivation costs as much as the rest of the open.
// The same derivation done once per passphrase and salt, then handed over as a raw key, gives
// SQLCipher the very key it would derive: same file format, same cipher.

// The raw-key text ("x'…'") for an existing encrypted file at `path`, derived once per
// passphrase and salt; empty when the file has no salt to read (new, plain or too short), in
// which case the caller keys with the passphrase as usual. Thread-safe.
QByteArray rawKeyForFile(const QByteArray& passphrase, const QString& path);

// The raw-key text with an explicit salt ("x'<key><salt>'") for a file SQLCipher is about to
// create: a fresh random salt and the key derived from it, which SQLCipher writes the file with
// instead of deriving it again; the file then opens with the passphrase like any other, and
// `rawKeyForFile` finds its key derived. Empty for an empty passphrase or when no random salt
// can be had, in which case the caller keys with the passphrase. Only for a file no other
// connection can create meanwhile: an existing file keeps its own salt. Thread-safe.
QByteArray rawKeyWithSaltForNewFile(const QByteArray& passphrase);

} // namespace dbkeys
