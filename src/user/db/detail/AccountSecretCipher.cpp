#include "user/db/detail/AccountSecretCipher.h"

#include "foundation/db/StoreKeys.h"

#include "platform/Log.h"
#include "platform/Sandbox.h"
#include "platform/SecretStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace {

constexpr int kKeyLength = 32;
constexpr int kNonceLength = 12;
constexpr int kTagLength = 16;
const QString kPrefix = QStringLiteral("v1:");

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::optional<QByteArray> readKeyFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray key = file.readAll();
    if (key.size() != kKeyLength)
        return std::nullopt;
    return key;
}

// Writes a new key to a file that must not exist yet, readable by the owner only from the
// start; false when the file exists (another thread or process made it) or writing failed.
bool createKeyFile(const QString& path, const QByteArray& key)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, key.constData(), static_cast<size_t>(key.size())) == key.size();
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!written || !synced) {
        ::unlink(native.constData());
        return false;
    }
    return true;
}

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
    const std::optional<QByteArray> fileKey = readKeyFile(m_keyPath);
    const std::optional<QByteArray> kept =
        platform::installationKey(store, QStringLiteral("account-secrets"), kKeyLength, fileKey);
    if (!kept)
        return;
    m_key = kept;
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
    m_key = readKeyFile(m_keyPath);
    if (m_key)
        return m_key;
    QByteArray fresh(kKeyLength, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(fresh.data()), kKeyLength) != 1) {
        LOG_ERROR("account secrets: no random key");
        return std::nullopt;
    }
    if (createKeyFile(m_keyPath, fresh))
        m_key = fresh;
    else
        m_key = readKeyFile(m_keyPath); // made by another process meanwhile
    if (!m_key)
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
