#include "Pbkdf2Sha1.h"

#include <QtEndian>

#include <openssl/sha.h>

#include <array>
#include <cstring>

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
using Words = std::array<SHA_LONG, 5>;
// A SHA-1 block as the words it is read as, each stored in big-endian byte order.
using Block = std::array<SHA_LONG, kBlockSize / sizeof(SHA_LONG)>;

Words wordsOf(const SHA_CTX& state)
{
    return {state.h0, state.h1, state.h2, state.h3, state.h4};
}

// The digest of a finished state into the block's first five words.
void putDigest(const Words& words, Block& block)
{
    for (size_t word = 0; word < words.size(); ++word)
        block[word] = qToBigEndian(words[word]);
}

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

    // The MAC of the digest in the block's first 20 bytes, written back there, for a block that
    // finishes a 20-byte message after a pad (digestBlock()): then each half of the MAC is one
    // compression, without the buffering and padding of SHA1_Update and SHA1_Final, which is
    // most of a round's cost in an unoptimised build. Answers the MAC's words.
    Words macInPlace(Block& block) const
    {
        const auto* bytes = reinterpret_cast<const unsigned char*>(block.data());
        SHA_CTX context = m_inner;
        SHA1_Transform(&context, bytes);
        putDigest(wordsOf(context), block);
        context = m_outer;
        SHA1_Transform(&context, bytes);
        const Words words = wordsOf(context);
        putDigest(words, block);
        return words;
    }

    // A block whose first 20 bytes are to hold a message that follows a pad: the end marker,
    // zeros, and the bit length of pad and message, big-endian, as SHA-1 pads its last block.
    static Block digestBlock(const Digest& message)
    {
        Block block{};
        std::memcpy(block.data(), message.data(), message.size());
        block[message.size() / sizeof(SHA_LONG)] = qToBigEndian(static_cast<SHA_LONG>(0x80000000));
        block.back() = qToBigEndian(static_cast<SHA_LONG>((kBlockSize + SHA_DIGEST_LENGTH) * 8));
        return block;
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
        const Digest firstRound = hmac.mac(reinterpret_cast<const unsigned char*>(first.constData()), static_cast<size_t>(first.size()));
        // Each later round's message is the round before it, kept in the block it is hashed from.
        Block round = HmacSha1::digestBlock(firstRound);
        Digest sum = firstRound;
        Words sumWords{};
        for (int i = 1; i < iterations; ++i) {
            const Words words = hmac.macInPlace(round);
            for (size_t word = 0; word < words.size(); ++word)
                sumWords[word] ^= words[word];
        }
        Block later{};
        putDigest(sumWords, later);
        const auto* laterBytes = reinterpret_cast<const unsigned char*>(later.data());
        for (size_t byte = 0; byte < sum.size(); ++byte)
            sum[byte] ^= laterBytes[byte];
        key.append(reinterpret_cast<const char*>(sum.data()),
                   std::min<qsizetype>(static_cast<qsizetype>(sum.size()), keyLength - key.size()));
    }
    return key;
}

} // namespace dbkeys

#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
