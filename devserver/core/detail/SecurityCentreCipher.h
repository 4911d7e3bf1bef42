#pragma once

#include "devserver/core/SecurityCentreSettings.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace devserver::detail {

// The security centre's text ciphers and digests, written from the wire's description alone:
// DES in CBC mode with PKCS#7 padding whose key and initialisation vector are both the first 8
// bytes of a key text, carried as hexadecimal text; check texts are lower-case hex MD5.
// Thread-safe.
class SecurityCentreCipher {
public:
    // Lower-case hexadecimal MD5 of the bytes (32 characters).
    static QByteArray md5Hex(const QByteArray& bytes);

    // Upper-case hex of the ciphertext; empty for an empty text or a key text shorter than
    // 8 bytes.
    static QByteArray encryptToHex(const QByteArray& plain, const QByteArray& keyText);
    // Reads hex of either case and decrypts it; nothing when the text is not hex, the padding
    // is wrong or the key text is shorter than 8 bytes.
    static std::optional<QByteArray> decryptHex(const QByteArray& hexText, const QByteArray& keyText);

    // The digest a client sends in place of a password: the hex MD5 of the password's UTF-8
    // bytes, the settings' 4-byte value (little-endian) and the salt.
    static QByteArray passwordDigest(const QString& password, const SecurityCentreSettings& settings);
};

} // namespace devserver::detail
