#pragma once

#include <QByteArray>

namespace dbkeys {

// PBKDF2 with HMAC-SHA1 (RFC 8018), the derivation SQLCipher 3 keys its files with. OpenSSL 3's
// own copies a provider context, one allocation, on each of the 64,000 rounds a key costs; here
// the HMAC's inner and outer pads are hashed once, and each round copies two plain SHA-1 states
// and compresses one prepared block with each.
// Empty when `iterations` or `keyLength` is not positive.
QByteArray pbkdf2HmacSha1(const QByteArray& passphrase, const QByteArray& salt, int iterations, int keyLength);

} // namespace dbkeys
