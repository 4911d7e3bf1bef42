// The security centre's request packets byte by byte, and the reading of its replies.
#include "login/net/YbSecurityCenter.h"

#include "testsupport/VirtualClockTest.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// The virtual clock's start, 2026-01-05 09:00 UTC.
constexpr std::uint32_t kNow = 1767603600;
const QString kKeyText = QStringLiteral("Tv8kQz3p");
const QUrl kUrl(QStringLiteral("https://sc.example/securitycentre"));

QByteArray le16(std::uint16_t value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    return QByteArray(bytes, 2);
}

QByteArray le32(std::uint32_t value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    return QByteArray(bytes, 4);
}

QByteArray block(const QByteArray& bytes)
{
    return le16(std::uint16_t(bytes.size())) + bytes;
}

QByteArray reply(std::uint16_t type, std::uint16_t code, const QByteArray& session, const QByteArray& first,
                 const QByteArray& second = {}, std::uint32_t serverTime = kNow)
{
    return le16(type) + le32(serverTime) + le16(code) + session.leftJustified(8, '\0', true) + block(first) + block(second);
}

class SecurityCenterPacketTest : public testsupport::VirtualClockTest {
protected:
    void SetUp() override
    {
        VirtualClockTest::SetUp();
        YbSecurityCenter::resetClockState();
    }
};

TEST_F(SecurityCenterPacketTest, InitPacketIsGolden)
{
    const QByteArray packet = YbSecurityCenter::createHttpDataWithAppNumber(7);
    const QByteArray expected = le16(13001) + le32(kNow) + QByteArray(8, '\0') + le16(7) + QByteArray(1, 3)
                                + QByteArrayLiteral("d5125470f7c90b812d5492989a2a93aa");
    EXPECT_EQ(packet.toHex(), expected.toHex());
    EXPECT_EQ(packet.size(), 49);
}

TEST_F(SecurityCenterPacketTest, CaptchaPacketIsGoldenAndPadsAShortSessionCode)
{
    const QByteArray packet = YbSecurityCenter::createHttpDataWithAppNumber(7, QStringLiteral("AB12CD34"),
                                                                            QStringLiteral("sk-12345"));
    const QByteArray expected = le16(13003) + le32(kNow) + QByteArrayLiteral("AB12CD34") + le16(7) + QByteArray(1, 3)
                                + QByteArrayLiteral("4187158d87bc3a23ccbc7d7937daeaaf");
    EXPECT_EQ(packet.toHex(), expected.toHex());

    // A short (or empty) code keeps every later field at its offset.
    for (const QString& code : {QStringLiteral("AB12"), QString()}) {
        const QByteArray shortCode = YbSecurityCenter::createHttpDataWithAppNumber(7, code, QStringLiteral("k"));
        ASSERT_EQ(shortCode.size(), 49) << code.toStdString();
        EXPECT_EQ(shortCode.mid(6, 8), code.toUtf8().leftJustified(8, '\0'));
        EXPECT_EQ(YbSecurityCenter::getUInt16FromDataHead(shortCode, 14), 7);
    }
}

TEST_F(SecurityCenterPacketTest, LoginPacketIsGolden)
{
    const QByteArray packet = YbSecurityCenter::createHttpDataWithPacketType(
        13002, 7, QStringLiteral("AB12CD34"), kKeyText, QStringLiteral("zhangsan"), QStringLiteral("密码123"), QString());
    const QByteArray account = QByteArrayLiteral("14A75215EB14B8DA8E281B377C5FCAD5");
    const QByteArray password = QByteArrayLiteral("9E65EF6433B02C908164C9DD4D2F413DE991D1E4FB2AB21450FA617AABA8F21AC1550CA6E5D395C7");
    const QByteArray expected = le16(13002) + le32(kNow) + QByteArrayLiteral("AB12CD34") + le16(7) + QByteArray(1, 3)
                                + le16(60001) + block(account) + block(password) + block({})
                                + QByteArrayLiteral("84fed3db6477a7cd2e808b0165d0a048");
    EXPECT_EQ(packet.toHex(), expected.toHex());
}

TEST_F(SecurityCenterPacketTest, AnAccountTheCipherCannotTakeIsSentEmpty)
{
    const struct {
        qsizetype length;
        bool sent;
    } cases[] = {{1000, true}, {1024, false}, {4000, false}};
    for (const auto& c : cases) {
        const QByteArray packet = YbSecurityCenter::createHttpDataWithPacketType(
            13002, 7, QStringLiteral("AB12CD34"), kKeyText, QString(c.length, QLatin1Char('a')), QStringLiteral("pw"),
            QString());
        const std::uint16_t accountCount = qFromLittleEndian<std::uint16_t>(packet.constData() + 19);
        EXPECT_EQ(accountCount != 0, c.sent) << c.length;
    }
}

TEST_F(SecurityCenterPacketTest, ClientTimeFollowsTheServerAndThirdClockRefusalResetsIt)
{
    YbSecurityCenter::parseCaptchaReply(reply(14003, 20182, "S", "img", {}, kNow + 500), kUrl);
    EXPECT_EQ(YbSecurityCenter::getRevisedSecondOffetSince1970(), kNow + 500);

    const QByteArray refused = reply(14003, 11009, "S", {}, {}, kNow + 500);
    YbSecurityCenter::parseCaptchaReply(refused, kUrl);
    YbSecurityCenter::parseCaptchaReply(refused, kUrl);
    // Another code in between starts the count again.
    YbSecurityCenter::parseCaptchaReply(reply(14003, 11007, "S", {}, {}, kNow + 500), kUrl);
    YbSecurityCenter::parseCaptchaReply(refused, kUrl);
    YbSecurityCenter::parseCaptchaReply(refused, kUrl);
    EXPECT_EQ(YbSecurityCenter::clockOffset(), 500);
    YbSecurityCenter::parseCaptchaReply(refused, kUrl);
    EXPECT_EQ(YbSecurityCenter::clockOffset(), 0);
}

TEST_F(SecurityCenterPacketTest, InitRepliesAreRead)
{
    const QByteArray key = QByteArrayLiteral("651AA92DAA7CE687A2D1BA402026C7A3"); // "sk-12345" under the key text
    const auto good = YbSecurityCenter::parseInitReply(reply(14001, 20180, "SESSION1", key, "PNG"), kUrl);
    ASSERT_TRUE(good.success);
    EXPECT_EQ(good.result.value(YbSecurityCenter::kSessionCodeKey).toString(), QStringLiteral("SESSION1"));
    EXPECT_EQ(good.result.value(YbSecurityCenter::kSecretKeyKey).toString(), QStringLiteral("sk-12345"));
    EXPECT_EQ(good.result.value(YbSecurityCenter::kCaptchaDataKey).toByteArray(), QByteArrayLiteral("PNG"));

    const auto noCaptcha = YbSecurityCenter::parseInitReply(reply(14001, 20180, "SESSION1", key), kUrl);
    ASSERT_TRUE(noCaptcha.success);
    EXPECT_FALSE(noCaptcha.result.contains(YbSecurityCenter::kCaptchaDataKey));

    struct Case {
        const char* name;
        QByteArray body;
        QString reason;
        QString record;
    };
    const Case cases[] = {
        {"no body", {}, QStringLiteral("服务器返回异常"), QStringLiteral("PacketError")},
        {"truncated head", QByteArray::fromHex("1136"), QStringLiteral("服务器返回异常"), QStringLiteral("PacketError")},
        {"other type", reply(14003, 20180, "S", key), QStringLiteral("服务器返回异常"), QStringLiteral("PacketError")},
        {"no session", reply(14001, 20180, {}, key), QStringLiteral("服务器返回异常"), QStringLiteral("SessionCodeEmpty")},
        {"no key", reply(14001, 20180, "S", {}), QStringLiteral("服务器返回异常"), QStringLiteral("SecretKeyEmpty")},
        {"bad key", reply(14001, 20180, "S", "ZZ"), QStringLiteral("服务器返回异常"), QStringLiteral("SecretKeyError")},
        {"key block runs past the end", reply(14001, 20180, "S", key).left(30), QStringLiteral("服务器返回异常"),
         QStringLiteral("SecretKeyEmpty")},
        {"format", reply(14001, 11007, "S", {}), QStringLiteral("请求格式错误"), QStringLiteral("RetCode_11007")},
        {"clock", reply(14001, 11009, "S", {}), QStringLiteral("您的系统时间和服务器时间相差过大"), QStringLiteral("RetCode_11009")},
        {"busy", reply(14001, 11010, "S", {}), QStringLiteral("对服务器请求太过频繁"), QStringLiteral("RetCode_11010")},
        {"other", reply(14001, 12345, "S", {}), QStringLiteral("服务器异常"), QStringLiteral("RetCode_12345")},
    };
    for (const Case& c : cases) {
        const auto parsed = YbSecurityCenter::parseInitReply(c.body, kUrl);
        EXPECT_FALSE(parsed.success) << c.name;
        EXPECT_EQ(parsed.result.value(YbSecurityCenter::kReasonKey).toString(), c.reason) << c.name;
        EXPECT_EQ(parsed.recordResult, c.record) << c.name;
        EXPECT_EQ(parsed.result.value(YbSecurityCenter::kUrlKey).toString(), kUrl.toString()) << c.name;
    }
}

TEST_F(SecurityCenterPacketTest, CaptchaRepliesAreRead)
{
    const auto good = YbSecurityCenter::parseCaptchaReply(reply(14003, 20182, "SESSION1", "GIF"), kUrl);
    ASSERT_TRUE(good.success);
    EXPECT_EQ(good.result.value(YbSecurityCenter::kCaptchaDataKey).toByteArray(), QByteArrayLiteral("GIF"));

    const auto empty = YbSecurityCenter::parseCaptchaReply(reply(14003, 20182, "SESSION1", {}), kUrl);
    EXPECT_FALSE(empty.success);
    EXPECT_EQ(empty.result.value(YbSecurityCenter::kReasonKey).toString(), QStringLiteral("未成功获取验证码"));
    EXPECT_EQ(empty.recordResult, QStringLiteral("CaptchaEmpty"));

    const auto wrongType = YbSecurityCenter::parseCaptchaReply(reply(14001, 20182, "SESSION1", "GIF"), kUrl);
    EXPECT_EQ(wrongType.recordResult, QStringLiteral("PacketError"));
    EXPECT_EQ(wrongType.result.value(YbSecurityCenter::kPacketTypeKey).toUInt(), 14001u);
    EXPECT_FALSE(wrongType.result.contains(YbSecurityCenter::kReturnCodeKey));

    const auto refused = YbSecurityCenter::parseCaptchaReply(reply(14003, 11007, "S", {}), kUrl);
    EXPECT_EQ(refused.result.value(YbSecurityCenter::kReasonKey).toString(), QStringLiteral("刷新请求格式错误"));
}

TEST_F(SecurityCenterPacketTest, LoginRepliesAreRead)
{
    const QByteArray cookie = QByteArrayLiteral("AD1D30461F713765203A1EBC8E92CB61"); // "cookie-xyz"
    const auto good = YbSecurityCenter::parseLoginReply(reply(14002, 20050, "SESSION1", cookie), kUrl, kKeyText);
    ASSERT_TRUE(good.success);
    EXPECT_EQ(good.result.value(YbSecurityCenter::kCookieKey).toString(), QStringLiteral("cookie-xyz"));

    struct Case {
        const char* name;
        std::uint16_t code;
        QByteArray first;
        QString reason;
        QString record; // null: no record
    };
    const Case cases[] = {
        {"undecryptable cookie", 20050, "00", QStringLiteral("登录服务器返回数据异常"), QStringLiteral("CookieNotFound")},
        {"server reason", 20006, cookie, QStringLiteral("cookie-xyz"), QStringLiteral("RetCode_20006")},
        {"unknown account overrides", 20001, cookie, QStringLiteral("帐号不存在或密码错误"), QString()},
        {"wrong password", 20042, {}, QStringLiteral("密码不正确"), QString()},
        {"restricted", 20049, {}, QStringLiteral("登录限制"), QString()},
        {"wrong captcha", 20054, {}, QStringLiteral("验证码错误"), QString()},
        {"bad check text", 11007, {}, QStringLiteral("校验码不正确"), QStringLiteral("RetCode_11007")},
        {"inactive mail", 20092, {}, QStringLiteral("邮箱帐号未激活"), QStringLiteral("RetCode_20092")},
        {"unknown code", 30000, {}, QStringLiteral("未知异常"), QStringLiteral("RetCode_30000")},
    };
    for (const Case& c : cases) {
        const auto parsed = YbSecurityCenter::parseLoginReply(reply(14002, c.code, "SESSION1", c.first, "CAP"), kUrl, kKeyText);
        EXPECT_FALSE(parsed.success) << c.name;
        EXPECT_EQ(parsed.result.value(YbSecurityCenter::kReasonKey).toString(), c.reason) << c.name;
        EXPECT_EQ(parsed.recordResult, c.record) << c.name;
        EXPECT_EQ(parsed.recordResult.isNull(), c.record.isNull()) << c.name;
        if (c.code != 20050) {
            EXPECT_EQ(parsed.result.value(YbSecurityCenter::kCaptchaDataKey).toByteArray(), QByteArrayLiteral("CAP")) << c.name;
        }
    }
}

TEST_F(SecurityCenterPacketTest, FieldReadersStayInsideTheBytes)
{
    const QByteArray bytes = QByteArray::fromHex("0102030405");
    EXPECT_EQ(YbSecurityCenter::getUInt16FromDataHead(bytes, 4), 0);
    EXPECT_EQ(YbSecurityCenter::getUInt32FromDataHead(bytes, 1), 0x05040302u);
    EXPECT_EQ(YbSecurityCenter::getUInt32FromDataHead(bytes, 2), 0u);
    EXPECT_TRUE(YbSecurityCenter::getNSDataFromDataHead(bytes, 3, 5).isEmpty());
    EXPECT_EQ(YbSecurityCenter::getNSStringFromDataHead(QByteArray::fromHex("ff fe"), 0, 2), QString());

    QByteArray counted;
    YbSecurityCenter::appendNSString(&counted, QStringLiteral("  \n"), true, 100);
    EXPECT_EQ(counted, le16(0));
    QByteArray fixed;
    YbSecurityCenter::appendNSString(&fixed, QStringLiteral("abcdefghij"), false, 8);
    EXPECT_EQ(fixed, QByteArrayLiteral("abcdefgh"));
}

} // namespace
