#include "SecurityCentreTestClient.h"

#include "devserver/core/detail/SecurityCentreCipher.h"
#include "devserver/core/detail/SecurityCentreReply.h"
#include "devserver/core/detail/SecurityCentreRequest.h"

#include <gtest/gtest.h>

using devserver::SecurityCentreSettings;
using devserver::detail::SecurityCentreCipher;
using devserver::detail::SecurityCentreReply;
using devserver::detail::SecurityCentreRequest;
using devserver_test::SecurityCentreTestClient;

TEST(SecurityCentreCipher, MatchesDesCbcWithTheKeyAsInitialisationVector)
{
    // Golden values from `openssl enc -des-cbc -K <key hex> -iv <key hex>` (PKCS#7 padding).
    EXPECT_EQ(SecurityCentreCipher::encryptToHex("zhangsan", "Tv8kQz3p"), "14A75215EB14B8DA8E281B377C5FCAD5");
    EXPECT_EQ(SecurityCentreCipher::encryptToHex("abcdefgh12345678", "k3y7ext!-only-the-first-8-count"),
              "EBAC613D6ED86BB4E1F58A521382A88523B4D4934B97F07D");
    EXPECT_EQ(SecurityCentreCipher::decryptHex("14a75215eb14b8da8e281b377c5fcad5", "Tv8kQz3p"), QByteArray("zhangsan"));

    EXPECT_TRUE(SecurityCentreCipher::encryptToHex("", "Tv8kQz3p").isEmpty());
    EXPECT_TRUE(SecurityCentreCipher::encryptToHex("text", "short").isEmpty());
    for (const char* bad : {"", "XYZ", "14A75215EB14B8DA8E281B377C5FCAD", "14A75215EB14B8DA"})
        EXPECT_FALSE(SecurityCentreCipher::decryptHex(bad, "Tv8kQz3p")) << bad;
}

TEST(SecurityCentreCipher, PasswordDigestCoversThePasswordTheValueAndTheSalt)
{
    // md5(UTF-8 password + u32 little-endian + salt), computed apart from the server.
    EXPECT_EQ(SecurityCentreCipher::passwordDigest(QStringLiteral("密码123"), SecurityCentreSettings()),
              "7ca43fb6ef356a1f488aa72682c40fa8");
    SecurityCentreSettings other;
    other.passwordDigestSalt = "another-one";
    EXPECT_NE(SecurityCentreCipher::passwordDigest(QStringLiteral("密码123"), other), "7ca43fb6ef356a1f488aa72682c40fa8");
}

TEST(SecurityCentrePackets, AnInitRequestIs49BytesWithoutSessionCode)
{
    const QByteArray packet = SecurityCentreTestClient::initPacket(1700000000, 1, "Tv8kQz3p");
    ASSERT_EQ(packet.size(), 49);
    // 13001 = 0x32C9 and 1700000000 = 0x6553F100, little-endian; eight zero bytes; app 1; 3.
    EXPECT_EQ(packet.left(17).toHex(), "c932" "00f15365" "0000000000000000" "0100" "03");
    QString problem;
    const auto request = SecurityCentreRequest::parse(packet, &problem);
    ASSERT_TRUE(request) << problem.toStdString();
    EXPECT_EQ(request->type, 13001);
    EXPECT_EQ(request->clientTime, 1700000000u);
    EXPECT_EQ(request->appNumber, 1);
    EXPECT_EQ(request->checkedText("Tv8kQz3p"), "1300117000000001" "3" "Tv8kQz3p");
    EXPECT_EQ(request->checkText, SecurityCentreCipher::md5Hex(request->checkedText("Tv8kQz3p")));
}

TEST(SecurityCentrePackets, RefusesPacketsThatDoNotReadWhole)
{
    const QByteArray init = SecurityCentreTestClient::initPacket(1700000000, 1, "Tv8kQz3p");
    QByteArray wrongConstant = init;
    wrongConstant[16] = 4;
    QByteArray unknownType = init;
    unknownType[0] = 0x01;
    // A login whose first counted text claims more bytes than the packet holds.
    QByteArray login = init.left(17);
    login[0] = char(0xCA); // 13002
    login.append("\x61\xEA", 2); // 60001
    login.append("\xFF\x00", 2);
    login.append(QByteArray(32, 'a'));
    QByteArray badConstant60001 = login;
    badConstant60001[17] = 0;
    const struct {
        const char* what;
        QByteArray packet;
    } cases[] = {{"empty", {}},          {"short", init.left(48)},     {"one byte more", init + 'x'},
                 {"constant 4", wrongConstant}, {"type 13057", unknownType}, {"text past the end", login},
                 {"login constant", badConstant60001}};
    for (const auto& c : cases) {
        QString problem;
        EXPECT_FALSE(SecurityCentreRequest::parse(c.packet, &problem)) << c.what;
        EXPECT_FALSE(problem.isEmpty()) << c.what;
    }
}

TEST(SecurityCentrePackets, RepliesCarryTheirHeadAndBothBlocks)
{
    SecurityCentreReply reply;
    reply.type = SecurityCentreReply::kLogin;
    reply.serverTime = 0x01020304;
    reply.returnCode = SecurityCentreReply::kWrongPassword;
    reply.sessionCode = "abc";
    reply.secondBlock = "PNG";
    const QByteArray bytes = reply.encode();
    // 14002 = 0x36B2, 20042 = 0x4E4A; the short session code is padded with zero bytes.
    EXPECT_EQ(bytes.toHex(), "b236" "04030201" "4a4e" "6162630000000000" "0000" "0300" "504e47");
    const auto read = SecurityCentreTestClient::readReply(bytes);
    EXPECT_TRUE(read.readable);
    EXPECT_EQ(read.code, 20042);
    EXPECT_EQ(read.secondBlock, "PNG");
}
