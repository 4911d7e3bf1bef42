// The store keys' PBKDF2: the published HMAC-SHA1 vectors, and OpenSSL's own derivation at the
// stores' settings (16-byte salt, 64,000 rounds, a 32-byte key over two SHA-1 blocks).
#include "foundation/db/detail/Pbkdf2Sha1.h"

#include <openssl/evp.h>

#include <gtest/gtest.h>

namespace {

struct Pbkdf2Case {
    QByteArray passphrase;
    QByteArray salt;
    int iterations;
    int keyLength;
    const char* hexKey;
};

// RFC 6070.
const Pbkdf2Case kPublished[] = {
    {"password", "salt", 1, 20, "0c60c80f961f0e71f3a9b524af6012062fe037a6"},
    {"password", "salt", 2, 20, "ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957"},
    {"password", "salt", 4096, 20, "4b007901b765489abead49d926f721d065a429c1"},
    {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
     "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
    {QByteArray("pass\0word", 9), QByteArray("sa\0lt", 5), 4096, 16, "56fa6aa75548099dcc37d7f03425e0c3"},
};

TEST(Pbkdf2Sha1, GivesThePublishedKeys)
{
    for (const Pbkdf2Case& test : kPublished) {
        EXPECT_EQ(dbkeys::pbkdf2HmacSha1(test.passphrase, test.salt, test.iterations, test.keyLength).toHex(), QByteArray(test.hexKey))
            << test.passphrase.toStdString() << " x " << test.iterations;
    }
}

TEST(Pbkdf2Sha1, MatchesOpenSslAtTheStoresSettingsAndForALongPassphrase)
{
    const QByteArray salt = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    for (const QByteArray& passphrase : {QByteArray("Qm9xUHZ3aEx0S2NuWWVmR2pUb1ppYWRrTm1YcQ=="), QByteArray(100, 'k')}) {
        QByteArray expected(32, Qt::Uninitialized);
        ASSERT_EQ(PKCS5_PBKDF2_HMAC_SHA1(passphrase.constData(), static_cast<int>(passphrase.size()),
                                         reinterpret_cast<const unsigned char*>(salt.constData()), static_cast<int>(salt.size()),
                                         64000, 32, reinterpret_cast<unsigned char*>(expected.data())),
                  1);
        EXPECT_EQ(dbkeys::pbkdf2HmacSha1(passphrase, salt, 64000, 32), expected) << passphrase.size() << " bytes";
    }
}

TEST(Pbkdf2Sha1, RefusesNoRoundsOrNoLength)
{
    EXPECT_TRUE(dbkeys::pbkdf2HmacSha1("p", "s", 0, 20).isEmpty());
    EXPECT_TRUE(dbkeys::pbkdf2HmacSha1("p", "s", 1, 0).isEmpty());
}

} // namespace
