#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

struct evp_pkey_st;

// RSA encryption with PKCS#1 v1.5 padding and a public key taken from an X.509 certificate.
class YbCommonRSA {
public:
    struct KeyDeleter {
        void operator()(evp_pkey_st* key) const;
    };
    using PublicKey = std::unique_ptr<evp_pkey_st, KeyDeleter>;

    // The public key of a certificate given as Base64 of its DER form; null when the text is
    // not Base64 or not a certificate. The certificate is only a carrier of the key: it is not
    // judged for trust.
    static PublicKey getPublicKey(const QString& base64Certificate);

    // The UTF-8 bytes cut into pieces of at most (block size - 11) bytes, each encrypted into
    // one block, the blocks joined in order; empty data for an empty text; nothing when any
    // block fails.
    static std::optional<QByteArray> rsaEncryptString(const QString& text, evp_pkey_st* key);

    // Base64 of rsaEncryptString with the certificate's key; "" for a blank certificate (with
    // a console line) and when the encryption fails.
    static QString encryptString(const QString& text, const QString& rsaPublicKey);
};
