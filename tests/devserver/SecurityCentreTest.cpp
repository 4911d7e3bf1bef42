#include "DevServerFixture.h"
#include "SecurityCentreTestClient.h"

#include "platform/Clock.h"

#include <QDateTime>
#include <QImage>

using namespace devserver_test;

namespace {

class SecurityCentreTest : public DevServerTest {
protected:
    SecurityCentreTestClient centre() { return SecurityCentreTestClient(http()); }

    // The captcha the control endpoint says the client's session demands.
    QString captchaOf(const SecurityCentreTestClient& client)
    {
        return controls().get(QStringLiteral("/control/captchas")).json().value(QStringLiteral("securitycentre"))
            .toObject().value(QString::fromLatin1(client.sessionCode)).toString();
    }
};

bool isPng(const QByteArray& bytes)
{
    return bytes.startsWith("\x89PNG") && !QImage::fromData(bytes, "PNG").isNull();
}

} // namespace

TEST_F(SecurityCentreTest, APassAccountLogsInThroughInitLoginAndTheCookieLogin)
{
    SecurityCentreTestClient client = centre();
    const auto init = client.init();
    EXPECT_EQ(init.httpStatus, 200);
    ASSERT_TRUE(init.readable);
    EXPECT_EQ(init.type, 14001);
    EXPECT_EQ(init.code, 20180);
    EXPECT_EQ(client.sessionCode.size(), 8);
    EXPECT_GE(client.secretKey.size(), 8);
    EXPECT_TRUE(init.secondBlock.isEmpty()) << "no captcha unless asked for";
    EXPECT_LE(qAbs(qint64(init.serverTime) - platform::Clock::shared().now().toSecsSinceEpoch()), 5);

    const auto login = client.login(seed::kTeacherAccount, seed::kTeacherPassword);
    ASSERT_EQ(login.type, 14002);
    ASSERT_EQ(login.code, 20050);
    EXPECT_EQ(login.sessionCode, client.sessionCode);
    const QByteArray cookie = client.cookieOf(login);
    ASSERT_FALSE(cookie.isEmpty());

    const QJsonObject cookieLogin{{QStringLiteral("cookie"), QString::fromUtf8(cookie)},
                                  {QStringLiteral("blowfish"), QStringLiteral("GUID-1")},
                                  {QStringLiteral("clientinfo"), QJsonObject()}};
    const HttpResult session = http().postJson(QStringLiteral("/passport/cookielogin"), cookieLogin);
    ASSERT_EQ(session.status, 200) << session.body.toStdString();
    const QJsonObject reply = session.json();
    EXPECT_EQ(reply.value(QStringLiteral("wem_uid")).toInteger(), qint64(seed::kTeacherWemUid));
    EXPECT_EQ(reply.value(QStringLiteral("uid")).toInteger(), qint64(seed::kTeacherUid));
    EXPECT_EQ(reply.value(QStringLiteral("unitid")).toInteger(), seed::kUnitId);
    EXPECT_EQ(reply.value(QStringLiteral("type")).toInt(), 1);
    EXPECT_EQ(reply.value(QStringLiteral("isphone")).toInt(), 1);
    EXPECT_FALSE(reply.value(QStringLiteral("ticket")).toString().isEmpty());
    const QString sid = reply.value(QStringLiteral("wem_sid")).toString();
    EXPECT_EQ(http().get(QStringLiteral("/user/info?uid=200001"), TestHttpClient::sessionCookie(sid)).status, 200);

    // The cookie lets its holder in once.
    const HttpResult again = http().postJson(QStringLiteral("/passport/cookielogin"), cookieLogin);
    EXPECT_EQ(again.status, 403);
    EXPECT_TRUE(again.hasMessage());
    EXPECT_FALSE(again.json().contains(QStringLiteral("wem_uid")));
}

TEST_F(SecurityCentreTest, RefusedLoginsAnswerTheirReturnCodes)
{
    const struct {
        const char* what;
        QString account;
        QString password;
        int code;
    } cases[] = {
        {"unknown account", QStringLiteral("nobody"), QStringLiteral("x"), 20001},
        {"wrong password", seed::kStudentAccount, QStringLiteral("wrong"), 20042},
        {"locked account", seed::kLockedAccount, seed::kLockedPassword, 20049},
    };
    for (const auto& c : cases) {
        SecurityCentreTestClient client = centre();
        ASSERT_EQ(client.init().code, 20180) << c.what;
        const auto reply = client.login(c.account, c.password);
        EXPECT_EQ(reply.httpStatus, 200) << c.what;
        EXPECT_EQ(reply.type, 14002) << c.what;
        EXPECT_EQ(reply.code, c.code) << c.what;
        EXPECT_TRUE(client.cookieOf(reply).isEmpty()) << c.what;
    }
}

TEST_F(SecurityCentreTest, ThreeWrongPasswordsMakeTheAccountNeedACaptcha)
{
    SecurityCentreTestClient client = centre();
    ASSERT_EQ(client.init().code, 20180);
    for (int attempt = 1; attempt <= 3; ++attempt) {
        const auto reply = client.login(seed::kStudentAccount, QStringLiteral("wrong"));
        EXPECT_EQ(reply.code, 20042);
        EXPECT_EQ(isPng(reply.secondBlock), attempt == 3) << "attempt " << attempt;
    }
    // The right password without the captcha is refused as a wrong captcha, with a new one.
    const auto noCaptcha = client.login(seed::kStudentAccount, seed::kStudentPassword);
    EXPECT_EQ(noCaptcha.code, 20054);
    EXPECT_TRUE(isPng(noCaptcha.secondBlock));
    EXPECT_EQ(client.login(seed::kStudentAccount, seed::kStudentPassword, QStringLiteral("0000x")).code, 20054);

    // A fresh session does not escape it.
    SecurityCentreTestClient other = centre();
    ASSERT_EQ(other.init().code, 20180);
    EXPECT_EQ(other.login(seed::kStudentAccount, seed::kStudentPassword).code, 20054);

    const QString captcha = captchaOf(client);
    ASSERT_EQ(captcha.size(), 4);
    const auto good = client.login(seed::kStudentAccount, seed::kStudentPassword, captcha);
    EXPECT_EQ(good.code, 20050);
    EXPECT_FALSE(client.cookieOf(good).isEmpty());
}

TEST_F(SecurityCentreTest, TheCaptchaExchangeGivesTheSessionANewImage)
{
    control(QStringLiteral("/control/securitycentre"), {{QStringLiteral("captchaOnInit"), true}});
    SecurityCentreTestClient client = centre();
    const auto init = client.init();
    ASSERT_EQ(init.code, 20180);
    EXPECT_TRUE(isPng(init.secondBlock));
    const QString first = captchaOf(client);

    const auto captcha = client.captcha();
    EXPECT_EQ(captcha.type, 14003);
    EXPECT_EQ(captcha.code, 20182);
    EXPECT_EQ(captcha.sessionCode, client.sessionCode);
    EXPECT_TRUE(isPng(captcha.firstBlock));
    if (captchaOf(client) != first) {
        EXPECT_EQ(client.login(seed::kTeacherAccount, seed::kTeacherPassword, first).code, 20054)
            << "an older captcha no longer counts";
    }
    EXPECT_EQ(client.login(seed::kTeacherAccount, seed::kTeacherPassword, captchaOf(client)).code, 20050);
}

TEST_F(SecurityCentreTest, PacketsThatReadButDoNotCheckOutAnswerTheirCodes)
{
    SecurityCentreTestClient client = centre();
    ASSERT_EQ(client.init().code, 20180);

    // A check text made with another key text.
    EXPECT_EQ(client.exchange(SecurityCentreTestClient::initPacket(client.now(), 1, "OtherKey")).code, 11007);
    // A session code the centre never gave.
    SecurityCentreTestClient stranger = client;
    stranger.sessionCode = "zzzzzzzz";
    EXPECT_EQ(stranger.captcha().code, 20005);
    EXPECT_EQ(stranger.login(seed::kTeacherAccount, seed::kTeacherPassword).code, 20005);
    // A login whose check text was made with another secret key.
    SecurityCentreTestClient wrongKey = client;
    wrongKey.secretKey = "0123456789abcdef";
    EXPECT_EQ(wrongKey.login(seed::kTeacherAccount, seed::kTeacherPassword).code, 11007);
    // A clock far from the server's.
    SecurityCentreTestClient late = client;
    late.clientTime = static_cast<std::uint32_t>(platform::Clock::shared().now().toSecsSinceEpoch() - 3600);
    const auto refused = late.init();
    EXPECT_EQ(refused.type, 14001);
    EXPECT_EQ(refused.code, 11009);
}

TEST_F(SecurityCentreTest, ControlsScriptTheNextReturnCodes)
{
    control(QStringLiteral("/control/securitycentre"),
            {{QStringLiteral("next"), QJsonObject{{QStringLiteral("init"), QJsonArray{11010, 20180}},
                                                  {QStringLiteral("login"), QJsonArray{20005}}}}});
    SecurityCentreTestClient client = centre();
    EXPECT_EQ(client.init().code, 11010);
    EXPECT_EQ(client.init().code, 20180) << "a queued success code lets the exchange run";
    EXPECT_EQ(client.login(seed::kTeacherAccount, seed::kTeacherPassword).code, 20005);
    EXPECT_EQ(client.login(seed::kTeacherAccount, seed::kTeacherPassword).code, 20050) << "the queue is used up";
}

TEST_F(SecurityCentreTest, RequestsThatAreNoPacketAnswer400)
{
    const QByteArray init = SecurityCentreTestClient::initPacket(1700000000, 1, "Tv8kQz3p");
    const HttpResult asJson = http().post(QStringLiteral("/securitycentre"), init, "application/json");
    EXPECT_EQ(asJson.status, 400);
    EXPECT_TRUE(asJson.hasMessage());
    const HttpResult truncated = http().post(QStringLiteral("/securitycentre"), init.left(30), "application/x-www-form-urlencoded");
    EXPECT_EQ(truncated.status, 400);
    EXPECT_TRUE(truncated.hasMessage());
}
