#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// Single DES in CBC mode with PKCS#7 padding, the key and the initialisation vector both being
// the first 8 bytes of the key text's UTF-8 form (what the security-centre peer speaks). The
// result must fit a buffer of the given size: with 1024, plain inputs of up to 1,023 bytes
// encrypt. Failures log at debug level and give empty results.
class YbCommonDES {
public:
    // Loads the OpenSSL providers that single DES needs (the legacy one and the default one).
    // The process cannot speak to the security centre without them, so a missing provider
    // ends the process with a fatal message; the first encryption calls it, and the program
    // calls it on a worker soon after its start so that happens before any login.
    static void ensureCipherProviderLoaded();

    static QByteArray simpleDesEncryptData(const QByteArray& data, const QString& keyString, std::uint64_t bufferSize);
    static QByteArray simpleDesDecryptData(const QByteArray& data, const QString& keyString, std::uint64_t bufferSize);

    // Hexadecimal of the cipher data of the text's UTF-8 bytes; "" for a blank text or when
    // encryption fails.
    static QString simpleDesEncryptString(const QString& text, const QString& keyString,
                                          std::uint64_t bufferSize, bool lowercaseString);
    // The plain bytes of the hexadecimal cipher text as UTF-8; "" for a blank or undecodable
    // text or when decryption fails; a null text when the bytes are not valid UTF-8.
    static QString simpleDesDecryptString(const QString& hexText, const QString& keyString, std::uint64_t bufferSize);
};
