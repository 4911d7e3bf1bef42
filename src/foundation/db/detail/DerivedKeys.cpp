#include "DerivedKeys.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHash>

#include <openssl/evp.h>

#include <mutex>

namespace dbkeys {
namespace {

// SQLCipher 3's defaults, which every encrypted file of the application is written with.
constexpr int kCipherSaltSize = 16;
constexpr int kCipherKeySize = 32;
constexpr int kCipherKdfIterations = 64000;

const QByteArray kPlainSqliteHeader("SQLite format 3\0", 16);

QByteArray cipherSaltOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray salt = file.read(kCipherSaltSize);
    if (salt.size() != kCipherSaltSize || salt == kPlainSqliteHeader)
        return {};
    return salt;
}

QByteArray deriveCipherKey(const QByteArray& passphrase, const QByteArray& salt)
{
    QByteArray key(kCipherKeySize, Qt::Uninitialized);
    const int ok = PKCS5_PBKDF2_HMAC_SHA1(passphrase.constData(), static_cast<int>(passphrase.size()),
                                          reinterpret_cast<const unsigned char*>(salt.constData()), kCipherSaltSize,
                                          kCipherKdfIterations, kCipherKeySize, reinterpret_cast<unsigned char*>(key.data()));
    return ok == 1 ? key : QByteArray();
}

} // namespace

QByteArray rawKeyForFile(const QByteArray& passphrase, const QString& path)
{
    const QByteArray salt = cipherSaltOf(path);
    if (salt.isEmpty() || passphrase.isEmpty())
        return {};
    // Keyed by a digest, so the cache holds no passphrase of its own.
    const QByteArray id = QCryptographicHash::hash(QByteArray(passphrase).append(salt), QCryptographicHash::Sha256);
    static std::mutex mutex;
    static QHash<QByteArray, QByteArray> keys;
    {
        std::lock_guard lock(mutex);
        if (const auto found = keys.constFind(id); found != keys.constEnd())
            return found.value();
    }
    const QByteArray key = deriveCipherKey(passphrase, salt);
    if (key.isEmpty())
        return {};
    const QByteArray raw = "x'" + key.toHex() + "'";
    std::lock_guard lock(mutex);
    keys.insert(id, raw);
    return raw;
}

} // namespace dbkeys
