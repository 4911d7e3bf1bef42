#include "foundation/common_framework/security/YbCommonDES.h"

#include "foundation/common_framework/YbCommonFunc.h"
#include "foundation/common_framework/YbLogger.h"

#include <QStringDecoder>

#include <openssl/evp.h>
#include <openssl/provider.h>

#include <memory>

namespace {

constexpr int kDesBlockSize = 8;

struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

// The providers single DES needs and its implementation, loaded once and released when the
// process ends. Loading one provider explicitly stops OpenSSL from loading the default one by
// itself, so both are loaded.
struct DesCipherProviders {
    DesCipherProviders()
        : legacy(OSSL_PROVIDER_load(nullptr, "legacy"))
        , standard(OSSL_PROVIDER_load(nullptr, "default"))
        , desCbc(legacy && standard ? EVP_CIPHER_fetch(nullptr, "DES-CBC", nullptr) : nullptr)
    {
    }
    ~DesCipherProviders()
    {
        EVP_CIPHER_free(desCbc);
        if (standard)
            OSSL_PROVIDER_unload(standard);
        if (legacy)
            OSSL_PROVIDER_unload(legacy);
    }
    DesCipherProviders(const DesCipherProviders&) = delete;
    DesCipherProviders& operator=(const DesCipherProviders&) = delete;

    OSSL_PROVIDER* legacy;
    OSSL_PROVIDER* standard;
    EVP_CIPHER* desCbc;
};

const DesCipherProviders& desCipherProviders()
{
    static const DesCipherProviders providers;
    return providers;
}

EVP_CIPHER* desCbcCipher()
{
    YbCommonDES::ensureCipherProviderLoaded();
    return desCipherProviders().desCbc;
}

QByteArray desCrypt(const QByteArray& input, const QString& keyString, std::uint64_t bufferSize, bool encrypt)
{
    const QByteArray key = keyString.toUtf8();
    if (input.isEmpty() || key.size() < kDesBlockSize)
        return {};
    // The room the output needs: the padded cipher text, or the cipher text being decrypted.
    const std::uint64_t needed = encrypt ? (static_cast<std::uint64_t>(input.size()) / kDesBlockSize + 1) * kDesBlockSize
                                         : static_cast<std::uint64_t>(input.size());
    EVP_CIPHER* cipher = desCbcCipher();
    std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter> context(EVP_CIPHER_CTX_new());
    if (needed > bufferSize || !cipher || !context)
        return {};
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.constData());
    if (EVP_CipherInit_ex2(context.get(), cipher, keyBytes, keyBytes, encrypt ? 1 : 0, nullptr) != 1)
        return {};
    QByteArray output(static_cast<qsizetype>(needed) + kDesBlockSize, Qt::Uninitialized);
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    int written = 0;
    int finalWritten = 0;
    if (EVP_CipherUpdate(context.get(), out, &written, reinterpret_cast<const unsigned char*>(input.constData()),
                         static_cast<int>(input.size())) != 1
        || EVP_CipherFinal_ex(context.get(), out + written, &finalWritten) != 1)
        return {};
    output.truncate(written + finalWritten);
    return output;
}

} // namespace

void YbCommonDES::ensureCipherProviderLoaded()
{
    if (!desCipherProviders().desCbc) {
        YBLOG_FATAL("OpenSSL's legacy provider is missing: single DES is unavailable");
        qFatal("OpenSSL's legacy provider is missing: single DES is unavailable");
    }
}

QByteArray YbCommonDES::simpleDesEncryptData(const QByteArray& data, const QString& keyString, std::uint64_t bufferSize)
{
    if (data.isEmpty())
        return {};
    QByteArray cipher = desCrypt(data, keyString, bufferSize, true);
    if (cipher.isEmpty())
        YBLOG_DEBUG("simpleDesEncryptData 失败");
    return cipher;
}

QByteArray YbCommonDES::simpleDesDecryptData(const QByteArray& data, const QString& keyString, std::uint64_t bufferSize)
{
    if (data.isEmpty())
        return {};
    QByteArray plain = desCrypt(data, keyString, bufferSize, false);
    if (plain.isEmpty())
        YBLOG_DEBUG("simpleDesDecryptData 失败");
    return plain;
}

QString YbCommonDES::simpleDesEncryptString(const QString& text, const QString& keyString, std::uint64_t bufferSize,
                                            bool lowercaseString)
{
    if (YbCommonFunc::stringIsNullOrEmpty(text))
        return QStringLiteral("");
    const QByteArray cipher = simpleDesEncryptData(text.toUtf8(), keyString, bufferSize);
    if (cipher.isEmpty())
        return QStringLiteral("");
    return YbCommonFunc::hexEncodingData(cipher, lowercaseString);
}

QString YbCommonDES::simpleDesDecryptString(const QString& hexText, const QString& keyString, std::uint64_t bufferSize)
{
    if (YbCommonFunc::stringIsNullOrEmpty(hexText))
        return QStringLiteral("");
    const QByteArray cipher = YbCommonFunc::hexDecodingString(hexText);
    if (cipher.isEmpty())
        return QStringLiteral("");
    const QByteArray plain = simpleDesDecryptData(cipher, keyString, bufferSize);
    if (plain.isEmpty())
        return QStringLiteral("");
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(plain);
    if (utf8.hasError())
        return {};
    return text;
}
