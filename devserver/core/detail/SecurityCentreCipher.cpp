#include "devserver/core/detail/SecurityCentreCipher.h"

#include <QCryptographicHash>
#include <QtEndian>

#include <openssl/evp.h>
#include <openssl/provider.h>

#include <memory>
#include <mutex>

namespace devserver::detail {

namespace {

constexpr int kDesKeyBytes = 8;

// Single DES lives in OpenSSL's legacy provider. It is loaded into a library context of its
// own, so the process's default context (the one TLS uses) stays as it was.
EVP_CIPHER* desCbcCipher()
{
    static EVP_CIPHER* cipher = nullptr;
    static std::once_flag once;
    std::call_once(once, [] {
        OSSL_LIB_CTX* context = OSSL_LIB_CTX_new();
        if (!context || !OSSL_PROVIDER_load(context, "legacy") || !OSSL_PROVIDER_load(context, "default"))
            return;
        cipher = EVP_CIPHER_fetch(context, "DES-CBC", nullptr);
    });
    return cipher;
}

struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

std::optional<QByteArray> runDes(const QByteArray& input, const QByteArray& keyText, bool encrypt)
{
    EVP_CIPHER* cipher = desCbcCipher();
    if (!cipher || keyText.size() < kDesKeyBytes)
        return std::nullopt;
    const auto* key = reinterpret_cast<const unsigned char*>(keyText.constData());
    std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> context(EVP_CIPHER_CTX_new());
    if (!context || EVP_CipherInit_ex2(context.get(), cipher, key, key, encrypt ? 1 : 0, nullptr) != 1)
        return std::nullopt;
    QByteArray output(input.size() + kDesKeyBytes, Qt::Uninitialized);
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    int written = 0;
    int finalWritten = 0;
    if (EVP_CipherUpdate(context.get(), out, &written, reinterpret_cast<const unsigned char*>(input.constData()),
                         static_cast<int>(input.size())) != 1
        || EVP_CipherFinal_ex(context.get(), out + written, &finalWritten) != 1)
        return std::nullopt;
    output.truncate(written + finalWritten);
    return output;
}

bool isHexText(const QByteArray& text)
{
    if (text.size() % 2 != 0)
        return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    });
}

} // namespace

QByteArray SecurityCentreCipher::md5Hex(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
}

QByteArray SecurityCentreCipher::encryptToHex(const QByteArray& plain, const QByteArray& keyText)
{
    if (plain.isEmpty())
        return {};
    const auto cipherText = runDes(plain, keyText, true);
    return cipherText ? cipherText->toHex().toUpper() : QByteArray();
}

std::optional<QByteArray> SecurityCentreCipher::decryptHex(const QByteArray& hexText, const QByteArray& keyText)
{
    if (hexText.isEmpty() || !isHexText(hexText))
        return std::nullopt;
    return runDes(QByteArray::fromHex(hexText), keyText, false);
}

QByteArray SecurityCentreCipher::passwordDigest(const QString& password, const SecurityCentreSettings& settings)
{
    QByteArray input = password.toUtf8();
    char value[4];
    qToLittleEndian(settings.passwordDigestValue, value);
    input.append(value, sizeof value);
    input.append(settings.passwordDigestSalt);
    return md5Hex(input);
}

} // namespace devserver::detail
