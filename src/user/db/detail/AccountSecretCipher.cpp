#include "user/db/detail/AccountSecretCipher.h"

#include "foundation/db/StoreKeys.h"

#include "platform/KeyFile.h"
#include "platform/Log.h"
#include "platform/Sandbox.h"
#include "platform/SecretStore.h"

#include <QFile>
#include <QFileInfo>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace {

constexpr int kKeyLength = 32;
constexpr int kNonceLength = 12;
constexpr int kTagLength = 16;
const QString kPrefix = QStringLiteral("v1:");

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

} // namespace

AccountSecretCipher& AccountSecretCipher::shared()
{
    static AccountSecretCipher cipher(platform::Sandbox::libraryDirectory() + QStringLiteral("/account-secrets.key"));
    return cipher;
}

AccountSecretCipher::AccountSecretCipher(QString keyPath) : m_keyPath(std::move(keyPath)) {}

void AccountSecretCipher::keepKeyIn(platform::SecretStore& store)
{
    std::lock_guard lock(m_mutex);
    const std::optional<QByteArray> fileKey = platform::keyfile::read(m_keyPath, kKeyLength);
    const std::optional<QByteArray> kept =
        platform::installationKey(store, QStringLiteral("account-secrets"), kKeyLength, fileKey);
    // Without a keyring the key is the file's, read (or made) when first needed.
    m_key = kept;
    m_keyFromKeyring = kept.has_value();
    if (!kept)
        return;
    // The keyring holds the key now; at rest the file would only be a second copy.
    if (QFileInfo::exists(m_keyPath) && !QFile::remove(m_keyPath))
        LOG_ERROR("account secrets: cannot remove the key file %@", m_keyPath);
}

std::optional<QByteArray> AccountSecretCipher::key() const
{
    StoreKeys::waitForInstallationKey(); // the start may still be taking the key from the keyring
    std::lock_guard lock(m_mutex);
    if (m_key)
        return m_key;
    if (const std::optional<platform::keyfile::FileKey> file = platform::keyfile::readOrCreate(m_keyPath, kKeyLength))
        m_key = file->key;
    else
        LOG_ERROR("account secrets: cannot make the key file %@", m_keyPath);
    return m_key;
}

QString AccountSecretCipher::seal(const QString& plain) const
{
    if (plain.isEmpty())
        return plain;
    const std::optional<QByteArray> secret = key();
    if (!secret)
        return QStringLiteral("");
    const QByteArray input = plain.toUtf8();
    QByteArray nonce(kNonceLength, '\0');
    QByteArray output(input.size(), '\0');
    QByteArray tag(kTagLength, '\0');
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int length = 0;
    int finalLength = 0;
    const bool ok = context && RAND_bytes(reinterpret_cast<unsigned char*>(nonce.data()), kNonceLength) == 1
        && EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr,
                              reinterpret_cast<const unsigned char*>(secret->constData()),
                              reinterpret_cast<const unsigned char*>(nonce.constData())) == 1
        && EVP_EncryptUpdate(context.get(), reinterpret_cast<unsigned char*>(output.data()), &length,
                             reinterpret_cast<const unsigned char*>(input.constData()), static_cast<int>(input.size())) == 1
        && EVP_EncryptFinal_ex(context.get(), reinterpret_cast<unsigned char*>(output.data()) + length, &finalLength) == 1
        && EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kTagLength, tag.data()) == 1;
    if (!ok) {
        LOG_ERROR("account secrets: sealing failed");
        return QStringLiteral("");
    }
    return kPrefix + QString::fromLatin1(QByteArray(nonce + output + tag).toBase64());
}

QString AccountSecretCipher::open(const QString& stored) const
{
    if (!stored.startsWith(kPrefix))
        return stored;
    const QByteArray sealed = QByteArray::fromBase64(stored.mid(kPrefix.size()).toLatin1());
    const std::optional<QByteArray> secret = key();
    if (!secret || sealed.size() < kNonceLength + kTagLength) {
        LOG_ERROR("account secrets: a stored value cannot be opened");
        return QStringLiteral("");
    }
    const QByteArray nonce = sealed.left(kNonceLength);
    QByteArray tag = sealed.right(kTagLength);
    const QByteArray cipherText = sealed.mid(kNonceLength, sealed.size() - kNonceLength - kTagLength);
    QByteArray output(cipherText.size(), '\0');
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int length = 0;
    int finalLength = 0;
    const bool ok = context
        && EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr,
                              reinterpret_cast<const unsigned char*>(secret->constData()),
                              reinterpret_cast<const unsigned char*>(nonce.constData())) == 1
        && EVP_DecryptUpdate(context.get(), reinterpret_cast<unsigned char*>(output.data()), &length,
                             reinterpret_cast<const unsigned char*>(cipherText.constData()),
                             static_cast<int>(cipherText.size())) == 1
        && EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kTagLength, tag.data()) == 1
        && EVP_DecryptFinal_ex(context.get(), reinterpret_cast<unsigned char*>(output.data()) + length, &finalLength) == 1;
    if (!ok) {
        LOG_ERROR("account secrets: a stored value cannot be opened");
        return QStringLiteral("");
    }
    return QString::fromUtf8(output.left(length + finalLength));
}

QString AccountSecretCipher::sealInPlaceOf(const QString& stored, const QString& plain) const
{
    StoreKeys::waitForInstallationKey(); // keepKeyIn may still be asking the keyring
    bool keyFromKeyring = false;
    {
        std::lock_guard lock(m_mutex);
        keyFromKeyring = m_keyFromKeyring;
    }
    // With the keyring's key, a value it does not open is another installation's or damaged: it
    // is of no use to anyone, and the new value replaces it.
    if (!keyFromKeyring && stored.startsWith(kPrefix) && open(stored).isEmpty()) {
        LOG_WARN("account secrets: a value sealed under the keyring's key stays, for a start with the keyring");
        return stored;
    }
    return seal(plain);
}
