#include "DerivedKeys.h"

#include "Pbkdf2Sha1.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHash>

#include <openssl/rand.h>

#include <mutex>
#include <optional>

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

// Derived keys by a digest of passphrase and salt, so the cache holds no passphrase of its own.
class KeyCache {
public:
    static QByteArray idOf(const QByteArray& passphrase, const QByteArray& salt)
    {
        return QCryptographicHash::hash(QByteArray(passphrase).append(salt), QCryptographicHash::Sha256);
    }

    std::optional<QByteArray> find(const QByteArray& id) const
    {
        std::lock_guard lock(m_mutex);
        if (const auto found = m_keys.constFind(id); found != m_keys.constEnd())
            return found.value();
        return std::nullopt;
    }

    void insert(const QByteArray& id, const QByteArray& key)
    {
        std::lock_guard lock(m_mutex);
        m_keys.insert(id, key);
    }

private:
    mutable std::mutex m_mutex;
    QHash<QByteArray, QByteArray> m_keys;
};

KeyCache& keyCache()
{
    static KeyCache cache;
    return cache;
}

QByteArray deriveCipherKey(const QByteArray& passphrase, const QByteArray& salt)
{
    return pbkdf2HmacSha1(passphrase, salt, kCipherKdfIterations, kCipherKeySize);
}

} // namespace

QByteArray rawKeyForFile(const QByteArray& passphrase, const QString& path)
{
    const QByteArray salt = cipherSaltOf(path);
    if (salt.isEmpty() || passphrase.isEmpty())
        return {};
    const QByteArray id = KeyCache::idOf(passphrase, salt);
    if (const auto known = keyCache().find(id))
        return "x'" + known->toHex() + "'";
    const QByteArray key = deriveCipherKey(passphrase, salt);
    if (key.isEmpty())
        return {};
    keyCache().insert(id, key);
    return "x'" + key.toHex() + "'";
}

QByteArray rawKeyWithSaltForNewFile(const QByteArray& passphrase)
{
    if (passphrase.isEmpty())
        return {};
    QByteArray salt(kCipherSaltSize, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), kCipherSaltSize) != 1)
        return {};
    const QByteArray key = deriveCipherKey(passphrase, salt);
    if (key.isEmpty())
        return {};
    keyCache().insert(KeyCache::idOf(passphrase, salt), key);
    return "x'" + key.toHex() + salt.toHex() + "'";
}

} // namespace dbkeys
