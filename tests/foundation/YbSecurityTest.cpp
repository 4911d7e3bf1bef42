// Golden vectors were computed independently with the openssl command line (OpenSSL 3.0); the
// command is given beside each.
#include "TestText.h"
#include "StderrCapture.h"

#include "foundation/common_framework/YbCommonFunc.h"
#include "foundation/common_framework/security/YbCommonDES.h"
#include "foundation/common_framework/security/YbCommonMD5.h"
#include "foundation/common_framework/security/YbCommonRSA.h"
#include "foundation/common_framework/security/YbSecurityCenterSettings.h"

#include <QFile>

#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

namespace {


QByteArray readTestData(const char* name)
{
    QFile file(QStringLiteral(TOVANE_TEST_DATA_DIR "/") + QString::fromUtf8(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Decrypts RSA PKCS#1 v1.5 blocks with the test's private key.
QByteArray rsaDecryptBlocks(const QByteArray& cipher)
{
    const QByteArray pem = readTestData("rsa1024_key.pem");
    BIO* bio = BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size()));
    EVP_PKEY* key = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    if (!key)
        return {};
    const int blockSize = EVP_PKEY_get_size(key);
    EVP_PKEY_CTX* context = EVP_PKEY_CTX_new(key, nullptr);
    EVP_PKEY_decrypt_init(context);
    EVP_PKEY_CTX_set_rsa_padding(context, RSA_PKCS1_PADDING);
    QByteArray plain;
    for (qsizetype offset = 0; offset < cipher.size(); offset += blockSize) {
        unsigned char out[512];
        size_t outLength = sizeof out;
        if (EVP_PKEY_decrypt(context, out, &outLength, reinterpret_cast<const unsigned char*>(cipher.constData() + offset),
                             static_cast<size_t>(blockSize))
            != 1) {
            plain = "<decrypt failed>";
            break;
        }
        plain.append(reinterpret_cast<const char*>(out), static_cast<qsizetype>(outLength));
    }
    EVP_PKEY_CTX_free(context);
    EVP_PKEY_free(key);
    return plain;
}

} // namespace

TEST(YbCommonMD5, DigestsAreLowerCaseHexAndEmptyInputGivesEmptyText)
{
    // printf 'abc' | openssl md5
    EXPECT_EQ(YbCommonMD5::calcMD5ForString(utf8("abc")), utf8("900150983cd24fb0d6963f7d28e17f72"));
    // printf '中文' | openssl md5
    EXPECT_EQ(YbCommonFunc::MD5FromString(utf8("中文")), utf8("a7bac2239fcdcb3a067903d8077c4a07"));
    EXPECT_EQ(YbCommonMD5::calcMD5ForData(QByteArray("abc")), utf8("900150983cd24fb0d6963f7d28e17f72"));
    EXPECT_EQ(MD5FromString(QStringLiteral("")), QStringLiteral(""));
    EXPECT_FALSE(MD5FromString(QStringLiteral("")).isNull());
    EXPECT_TRUE(MD5FromString(QString()).isNull());
    EXPECT_EQ(MD5FromData(QByteArray()), QString());
}

// Nothing loads the DES provider beforehand: the first encryption does (the program checks it
// only once its first frame is up).
TEST(YbCommonDES, GoldenVectorsAndRoundTrips)
{
    // printf 'hello world' | openssl enc -des-cbc -K 3132333435363738 -iv 3132333435363738
    //     -provider legacy -provider default | xxd -p -u
    const QString hello = YbCommonDES::simpleDesEncryptString(utf8("hello world"), utf8("12345678"), 1024, false);
    EXPECT_EQ(hello, utf8("0B2A92E81FB49CE1A43266AACAEA7B81"));
    EXPECT_EQ(YbCommonDES::simpleDesDecryptString(hello, utf8("12345678"), 1024), utf8("hello world"));

    // printf '密码ab' | openssl enc -des-cbc -K 6b65793132333435 -iv 6b65793132333435
    //     -provider legacy -provider default | xxd -p
    const QString expected = utf8("556cebae129d495fcadbb6707d576d6c");
    EXPECT_EQ(YbCommonDES::simpleDesEncryptString(utf8("密码ab"), utf8("key12345"), 1024, true), expected);
    // Only the first 8 bytes of the key text count.
    EXPECT_EQ(YbCommonDES::simpleDesEncryptString(utf8("密码ab"), utf8("key12345 and more"), 1024, true), expected);
    EXPECT_EQ(YbCommonDES::simpleDesDecryptString(expected.toUpper(), utf8("key12345"), 1024), utf8("密码ab"));
}

TEST(YbCommonDES, FailuresGiveEmptyResults)
{
    StderrCapture console;
    EXPECT_EQ(YbCommonDES::simpleDesEncryptString(utf8("  \n"), utf8("12345678"), 1024, false), QString());
    EXPECT_EQ(YbCommonDES::simpleDesEncryptString(utf8("abc"), utf8("short"), 1024, false), QString());
    EXPECT_TRUE(YbCommonDES::simpleDesEncryptData(QByteArray(), utf8("12345678"), 1024).isEmpty());
    EXPECT_EQ(YbCommonDES::simpleDesDecryptString(utf8("0B2A92E81FB49CE1A43266AACAEA7B8"), utf8("12345678"), 1024),
              QString()); // odd length
    EXPECT_EQ(YbCommonDES::simpleDesDecryptString(utf8("0B2A92E81FB49CE1"), utf8("12345678"), 1024), QString());
    // The output must fit the buffer: 16 bytes of plain text need 24 bytes of room.
    EXPECT_TRUE(YbCommonDES::simpleDesEncryptData(QByteArray(16, 'x'), utf8("12345678"), 23).isEmpty());
    EXPECT_EQ(YbCommonDES::simpleDesEncryptData(QByteArray(16, 'x'), utf8("12345678"), 24).size(), 24);
    EXPECT_TRUE(console.contains(utf8("[  DEBUG  ] simpleDesEncryptData 失败")));
    EXPECT_TRUE(console.contains(utf8("[  DEBUG  ] simpleDesDecryptData 失败")));

    // Plain bytes that are not UTF-8 give no text at all.
    const QByteArray cipher = YbCommonDES::simpleDesEncryptData(QByteArray::fromHex("fffe"), utf8("12345678"), 1024);
    const QString notText = YbCommonDES::simpleDesDecryptString(YbCommonFunc::hexEncodingData(cipher, false),
                                                                utf8("12345678"), 1024);
    EXPECT_TRUE(notText.isNull());
}

TEST(YbSecurityCenter, PasswordDigestAndItsCipher)
{
    // printf 'password\x31\x56\x4e\x54tovane-salt' | openssl md5
    const QString digest = utf8("b45d04a214eb63585102f67ce7230444");
    EXPECT_EQ(YbCommonFunc::calcSecurityCenterObscureMD5ForString(utf8("password")), digest);
    EXPECT_EQ(YbCommonFunc::calcSecurityCenterObscureMD5ForString(utf8(" \n")), QString());

    // printf b45d04a214eb63585102f67ce7230444 | openssl enc -des-cbc -K 6162636465666768
    //     -iv 6162636465666768 -provider legacy -provider default | xxd -p -u
    const QString cipher = utf8("C8111E83CE6B491C355C5F987CB8369299CB33C7DC3C75D6824F757F8EBA3649AF6348F2BF54671D");
    EXPECT_EQ(YbCommonFunc::securityCenterEncryptPasswordString(utf8("password"), utf8("abcdefgh")), cipher);
    EXPECT_EQ(YbCommonFunc::securityCenterDecryptString(cipher, utf8("abcdefgh")), digest);

    // The buffer of 1024 bytes takes plain texts of up to 1,023 bytes.
    const QString fits = YbCommonFunc::securityCenterEncryptString(QString(1023, QLatin1Char('a')), utf8("abcdefgh"));
    EXPECT_EQ(fits.size(), 2048);
    EXPECT_EQ(fits, fits.toUpper());
    EXPECT_EQ(YbCommonFunc::securityCenterEncryptString(QString(1024, QLatin1Char('a')), utf8("abcdefgh")), QString());
}

TEST(YbSecurityCenter, DigestConstantsAreSettings)
{
    EXPECT_FALSE(YbSecurityCenterSettings::setDigestConstants({1, QByteArrayLiteral("too short")}));
    ASSERT_TRUE(YbSecurityCenterSettings::setDigestConstants({0x01020304, QByteArrayLiteral("ABCDEFGHIJK")}));
    // printf 'pw\x04\x03\x02\x01ABCDEFGHIJK' | openssl md5
    EXPECT_EQ(YbCommonFunc::calcSecurityCenterObscureMD5ForString(utf8("pw")), utf8("73681152c2da1cfe1dd50c4ce18f196f"));
}

TEST(YbCommonRSA, EncryptsInBlocksOfTheKeySize)
{
    const QString certificate = QString::fromLatin1(readTestData("rsa1024_cert_der.b64"));
    ASSERT_FALSE(certificate.isEmpty());
    const YbCommonRSA::PublicKey key = YbCommonRSA::getPublicKey(certificate);
    ASSERT_TRUE(key);

    for (const int length : {1, 117, 118, 119, 300}) {
        const QString plain(length, QLatin1Char('p'));
        const auto cipher = YbCommonRSA::rsaEncryptString(plain, key.get());
        ASSERT_TRUE(cipher) << length;
        EXPECT_EQ(cipher->size(), (length + 116) / 117 * 128) << length; // 128-byte blocks of 117 bytes
        EXPECT_EQ(rsaDecryptBlocks(*cipher), plain.toUtf8()) << length;
    }
    EXPECT_EQ(YbCommonRSA::rsaEncryptString(QString(), key.get()), QByteArray());

    const QString base64 = YbCommonRSA::encryptString(utf8("密码"), certificate);
    const auto decoded = QByteArray::fromBase64(base64.toLatin1());
    EXPECT_EQ(decoded.size(), 128);
    EXPECT_EQ(rsaDecryptBlocks(decoded), utf8("密码").toUtf8());
}

TEST(YbCommonRSA, BadCertificates)
{
    StderrCapture console;
    EXPECT_EQ(YbCommonRSA::encryptString(utf8("x"), utf8("  ")), QString());
    EXPECT_TRUE(console.contains(utf8("encryptString:rsaPublicKey: find rsaPublicKey @\"\"")));
    EXPECT_FALSE(YbCommonRSA::getPublicKey(utf8("bm90IGEgY2VydGlmaWNhdGU=")));
    EXPECT_EQ(YbCommonRSA::encryptString(utf8("x"), utf8("bm90IGEgY2VydGlmaWNhdGU=")), QString());
    EXPECT_EQ(YbCommonRSA::rsaEncryptString(utf8("x"), nullptr), std::nullopt);
}
