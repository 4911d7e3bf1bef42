#include "foundation/common_framework/security/YbCommonRSA.h"

#include "foundation/common_framework/YbCommonFunc.h"
#include "foundation/common_framework/detail/YbConsole.h"
#include "foundation/common_framework/security/YbBase64.h"

#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

namespace {

constexpr int kPkcs1Overhead = 11;

struct CertificateDeleter {
    void operator()(X509* certificate) const { X509_free(certificate); }
};
struct KeyContextDeleter {
    void operator()(EVP_PKEY_CTX* context) const { EVP_PKEY_CTX_free(context); }
};

} // namespace

void YbCommonRSA::KeyDeleter::operator()(evp_pkey_st* key) const
{
    EVP_PKEY_free(key);
}

YbCommonRSA::PublicKey YbCommonRSA::getPublicKey(const QString& base64Certificate)
{
    const auto der = dataWithBase64EncodedString(base64Certificate);
    if (!der || der->isEmpty())
        return nullptr;
    const auto* bytes = reinterpret_cast<const unsigned char*>(der->constData());
    std::unique_ptr<X509, CertificateDeleter> certificate(d2i_X509(nullptr, &bytes, der->size()));
    if (!certificate)
        return nullptr;
    return PublicKey(X509_get_pubkey(certificate.get()));
}

std::optional<QByteArray> YbCommonRSA::rsaEncryptString(const QString& text, evp_pkey_st* key)
{
    const QByteArray plain = text.toUtf8();
    if (plain.isEmpty())
        return QByteArray();
    if (!key)
        return std::nullopt;
    const int blockSize = EVP_PKEY_get_size(key);
    const int pieceSize = blockSize - kPkcs1Overhead;
    std::unique_ptr<EVP_PKEY_CTX, KeyContextDeleter> context(EVP_PKEY_CTX_new_from_pkey(nullptr, key, nullptr));
    if (pieceSize <= 0 || !context || EVP_PKEY_encrypt_init(context.get()) != 1
        || EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) != 1)
        return std::nullopt;

    QByteArray cipher;
    cipher.reserve((plain.size() + pieceSize - 1) / pieceSize * blockSize);
    for (qsizetype offset = 0; offset < plain.size(); offset += pieceSize) {
        const qsizetype length = std::min<qsizetype>(pieceSize, plain.size() - offset);
        QByteArray block(blockSize, Qt::Uninitialized);
        size_t written = static_cast<size_t>(blockSize);
        if (EVP_PKEY_encrypt(context.get(), reinterpret_cast<unsigned char*>(block.data()), &written,
                             reinterpret_cast<const unsigned char*>(plain.constData() + offset),
                             static_cast<size_t>(length)) != 1)
            return std::nullopt;
        cipher += block.left(static_cast<qsizetype>(written));
    }
    return cipher;
}

QString YbCommonRSA::encryptString(const QString& text, const QString& rsaPublicKey)
{
    if (YbCommonFunc::stringIsNullOrEmpty(rsaPublicKey)) {
        yb_detail::printToConsole(QStringLiteral("encryptString:rsaPublicKey: find rsaPublicKey @\"\""));
        return QStringLiteral("");
    }
    const PublicKey key = getPublicKey(rsaPublicKey);
    const auto cipher = rsaEncryptString(text, key.get());
    return cipher ? base64Encoding(*cipher) : QStringLiteral("");
}
