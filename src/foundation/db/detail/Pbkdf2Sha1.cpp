#include "Pbkdf2Sha1.h"

#include <openssl/sha.h>

#include <array>

// The SHA-1 state functions are deprecated in OpenSSL 3 in favour of the EVP interface, whose
// contexts cannot be copied without an allocation; the states here are plain values.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#endif

namespace dbkeys {
namespace {

constexpr int kBlockSize = 64;
using Digest = std::array<unsigned char, SHA_DIGEST_LENGTH>;

class HmacSha1 {
public:
    explicit HmacSha1(const QByteArray& key)
    {
        std::array<unsigned char, kBlockSize> pad{};
        if (key.size() > kBlockSize)
            SHA1(reinterpret_cast<const unsigned char*>(key.constData()), static_cast<size_t>(key.size()), pad.data());
        else
            std::copy(key.cbegin(), key.cend(), pad.begin());
        m_inner = padded(pad, 0x36);
        m_outer = padded(pad, 0x5c);
    }

    Digest mac(const unsigned char* data, size_t size) const
    {
        Digest inner;
        SHA_CTX context = m_inner;
        SHA1_Update(&context, data, size);
        SHA1_Final(inner.data(), &context);
        Digest result;
        context = m_outer;
        SHA1_Update(&context, inner.data(), inner.size());
        SHA1_Final(result.data(), &context);
        return result;
    }

private:
    static SHA_CTX padded(std::array<unsigned char, kBlockSize> pad, unsigned char mask)
    {
        for (unsigned char& byte : pad)
            byte ^= mask;
        SHA_CTX context;
        SHA1_Init(&context);
        SHA1_Update(&context, pad.data(), pad.size());
        return context;
    }

    SHA_CTX m_inner;
    SHA_CTX m_outer;
};

} // namespace

QByteArray pbkdf2HmacSha1(const QByteArray& passphrase, const QByteArray& salt, int iterations, int keyLength)
{
    if (iterations <= 0 || keyLength <= 0)
        return {};
    const HmacSha1 hmac(passphrase);
    QByteArray key;
    key.reserve(keyLength);
    for (quint32 block = 1; key.size() < keyLength; ++block) {
        QByteArray first = salt;
        const char index[] = {char(block >> 24), char(block >> 16), char(block >> 8), char(block)};
        first.append(index, sizeof index);
        Digest round = hmac.mac(reinterpret_cast<const unsigned char*>(first.constData()), static_cast<size_t>(first.size()));
        Digest sum = round;
        for (int i = 1; i < iterations; ++i) {
            round = hmac.mac(round.data(), round.size());
            for (size_t byte = 0; byte < sum.size(); ++byte)
                sum[byte] ^= round[byte];
        }
        key.append(reinterpret_cast<const char*>(sum.data()),
                   std::min<qsizetype>(static_cast<qsizetype>(sum.size()), keyLength - key.size()));
    }
    return key;
}

} // namespace dbkeys

#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
