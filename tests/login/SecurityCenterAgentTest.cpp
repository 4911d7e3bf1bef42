// The security-centre agent against the stand-in backend, with return codes scripted through
// its test controls.
#include "LoginBackendFixture.h"

#include "login/agent/YbSecurityCenterLoginClient.h"
#include "login/agent/YbVexoSecurityCenterLoginAgent.h"
#include "login/component/LoginComponentInterfaceInstance.h"
#include "login/net/YbSecurityCenter.h"

#include "testsupport/LogRecorder.h"
#include "testsupport/Wait.h"

#include <QJsonArray>
#include <QStringList>

#include <gtest/gtest.h>

namespace login_test {
namespace {

// A login screen as the agent sees it: it answers with its account and records what it hears.
class RecordingClient final : public YbSecurityCenterLoginClient {
public:
    QString account = kTeacherAccount;
    QString password = kTeacherPassword;
    QStringList events;
    QString lastReason;
    QString cookie;
    bool restarted = false;
    // Whether the session was open when the last captcha failure was reported (a restart may
    // have opened the next one by the time a test looks).
    bool initWhenCaptchaFailed = false;
    bool passwordError = false;

    std::uint32_t appIdForSecurityCenter(YbVexoSecurityCenterLoginAgent&) override { return 7; }
    QString accountNameForLoginSecurityCenter(YbVexoSecurityCenterLoginAgent&) override { return account; }
    QString passwordForLoginSecurityCenter(YbVexoSecurityCenterLoginAgent&) override { return password; }
    QString captchaForLoginSecurityCenter(YbVexoSecurityCenterLoginAgent&) override { return QStringLiteral(""); }
    void didInitWithCaptchaData(YbVexoSecurityCenterLoginAgent&, const std::optional<QByteArray>& captcha) override
    {
        events << (captcha ? QStringLiteral("init+captcha") : QStringLiteral("init"));
    }
    void loginToSecurityCenterDidFailToInit(YbVexoSecurityCenterLoginAgent&, const QString& reason) override
    {
        events << QStringLiteral("initFailed");
        lastReason = reason;
    }
    void didManualGetCaptchaData(YbVexoSecurityCenterLoginAgent&, const QByteArray&) override { events << QStringLiteral("captcha"); }
    void didFailToManualGetCaptchaDataWithReason(YbVexoSecurityCenterLoginAgent& agent, const QString& reason,
                                                 bool restartedInit) override
    {
        events << QStringLiteral("captchaFailed");
        lastReason = reason;
        restarted = restartedInit;
        initWhenCaptchaFailed = agent.isLoginInit();
    }
    void didLoginAndGetCookie(YbVexoSecurityCenterLoginAgent&, const QString& value) override
    {
        events << QStringLiteral("cookie");
        cookie = value;
    }
    void didFailToLoginWithReason(YbVexoSecurityCenterLoginAgent&, const QString& reason, bool restartedInit,
                                  bool wrongPassword, bool, const std::optional<QByteArray>&) override
    {
        events << QStringLiteral("loginFailed");
        lastReason = reason;
        restarted = restartedInit;
        passwordError = wrongPassword;
    }
    void didInterruptLoginWithCaptchaData(YbVexoSecurityCenterLoginAgent&, const QByteArray&) override
    {
        events << QStringLiteral("interrupted");
    }
    void loginToSecurityCenterDidFailToInitForLogin(YbVexoSecurityCenterLoginAgent&, const QString& reason) override
    {
        events << QStringLiteral("initFailedForLogin");
        lastReason = reason;
    }
};

class SecurityCenterAgentTest : public LoginBackendTest {
protected:
    void SetUp() override
    {
        LoginBackendTest::SetUp();
        YbSecurityCenter::resetClockState();
        client = std::make_shared<RecordingClient>();
        agent = LoginComponentInterfaceInstance::singleton()->securityCenterLoginAgent(client);
    }

    // Queues the return codes the next exchanges answer.
    void script(const QString& exchange, std::initializer_list<int> codes, bool captchaOnInit = false)
    {
        QJsonArray list;
        for (int code : codes)
            list.append(code);
        control(QStringLiteral("/control/securitycentre"),
                {{QStringLiteral("captchaOnInit"), captchaOnInit}, {QStringLiteral("next"), QJsonObject{{exchange, list}}}});
    }
    bool idle() const { return !agent->isDoingLoginInit() && !agent->isDoingReqCaptcha() && !agent->isDoingLogin(); }
    int exchanges() { return count(QStringLiteral("/securitycentre")); }

    std::shared_ptr<RecordingClient> client;
    std::shared_ptr<YbVexoSecurityCenterLoginAgent> agent;
};

TEST_F(SecurityCenterAgentTest, ALoginOnAFreshAgentOpensASessionFirstAndGetsTheCookie)
{
    agent->startLogin();
    EXPECT_TRUE(agent->isDoingLoginInit());
    agent->startLogin(); // waits for the running init, sends no second one
    ASSERT_TRUE(testsupport::waitUntil([&] { return !client->events.isEmpty(); }, kPatience));
    EXPECT_EQ(client->events, QStringList{QStringLiteral("cookie")});
    EXPECT_FALSE(client->cookie.isEmpty());
    EXPECT_EQ(exchanges(), 2);
}

TEST_F(SecurityCenterAgentTest, InitRefusalsAreRetriedOnceUnlessTheCentreIsBusy)
{
    script(QStringLiteral("init"), {11007, 11007});
    agent->startup();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !client->events.isEmpty(); }, kPatience));
    EXPECT_EQ(client->events, QStringList{QStringLiteral("initFailed")});
    EXPECT_EQ(client->lastReason, QStringLiteral("请求格式错误"));
    EXPECT_EQ(exchanges(), 2);

    client->events.clear();
    script(QStringLiteral("init"), {11010});
    agent->shutdown();
    agent->startup();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !client->events.isEmpty(); }, kPatience));
    EXPECT_EQ(client->events, QStringList{QStringLiteral("initFailed")});
    EXPECT_EQ(exchanges(), 3);
}

TEST_F(SecurityCenterAgentTest, AWaitingLoginHearsOfAFailedInit)
{
    script(QStringLiteral("init"), {11009, 11009});
    agent->startLogin();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !client->events.isEmpty(); }, kPatience));
    EXPECT_EQ(client->events, QStringList{QStringLiteral("initFailedForLogin")});
}

TEST_F(SecurityCenterAgentTest, AnInitWithCaptchaInterruptsTheWaitingLogin)
{
    script(QStringLiteral("init"), {}, true);
    agent->startLogin();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !client->events.isEmpty(); }, kPatience));
    EXPECT_EQ(client->events, QStringList{QStringLiteral("interrupted")});
    EXPECT_EQ(exchanges(), 1);
}

TEST_F(SecurityCenterAgentTest, ASessionRefusalRenewsTheSessionSilentlyThenLogsIn)
{
    script(QStringLiteral("login"), {20005});
    agent->startup();
    ASSERT_TRUE(testsupport::waitUntil([&] { return client->events.contains(QStringLiteral("init")); }, kPatience));
    agent->startLogin();
    ASSERT_TRUE(testsupport::waitUntil([&] { return client->events.size() == 2; }, kPatience));
    EXPECT_EQ(client->events.last(), QStringLiteral("cookie"));
    EXPECT_EQ(exchanges(), 4); // init, refused login, init, login
}

TEST_F(SecurityCenterAgentTest, EndlessSessionRefusalsStopAfterThreeFreshSessions)
{
    script(QStringLiteral("login"), {20005, 20005, 20005, 20005, 20005, 20005});
    agent->startup();
    ASSERT_TRUE(testsupport::waitUntil([&] { return client->events.contains(QStringLiteral("init")); }, kPatience));
    agent->startLogin();
    ASSERT_TRUE(testsupport::waitUntil([&] { return client->events.contains(QStringLiteral("loginFailed")); }, kPatience));
    EXPECT_TRUE(client->restarted);
    ASSERT_TRUE(testsupport::waitUntil([&] { return idle(); }, kPatience));
    // init, then 4 refused logins with 3 fresh sessions between them, then the reported restart's init.
    EXPECT_EQ(exchanges(), 1 + 4 + 3 + 1);
}

TEST_F(SecurityCenterAgentTest, AWrongPasswordIsReportedAsSuch)
{
    client->password = QStringLiteral("wrong");
    agent->startup();
    ASSERT_TRUE(testsupport::waitUntil([&] { return client->events.contains(QStringLiteral("init")); }, kPatience));
    agent->startLogin();
    ASSERT_TRUE(testsupport::waitUntil([&] { return client->events.contains(QStringLiteral("loginFailed")); }, kPatience));
    EXPECT_TRUE(client->passwordError);
    EXPECT_FALSE(client->restarted);
    EXPECT_EQ(client->lastReason, QStringLiteral("密码不正确"));
}

TEST_F(SecurityCenterAgentTest, CaptchaClockRefusalsAreRetriedOnceAndSessionRefusalsRestart)
{
    agent->startup();
    ASSERT_TRUE(testsupport::waitUntil([&] { return client->events.contains(QStringLiteral("init")); }, kPatience));
    script(QStringLiteral("captcha"), {11009, 11009});
    agent->startReqCaptcha();
    agent->startReqCaptcha(); // one runs already: nothing
    ASSERT_TRUE(testsupport::waitUntil([&] { return client->events.contains(QStringLiteral("captchaFailed")); }, kPatience));
    EXPECT_FALSE(client->restarted);
    EXPECT_EQ(exchanges(), 3);

    script(QStringLiteral("captcha"), {20005});
    agent->startReqCaptcha();
    ASSERT_TRUE(testsupport::waitUntil([&] { return client->events.count(QStringLiteral("captchaFailed")) == 2; }, kPatience));
    EXPECT_TRUE(client->restarted);
    EXPECT_FALSE(client->initWhenCaptchaFailed) << "the refused session is dropped";
    ASSERT_TRUE(testsupport::waitUntil([&] { return agent->isLoginInit(); }, kPatience));
    agent->startReqCaptcha();
    ASSERT_TRUE(testsupport::waitUntil([&] { return client->events.contains(QStringLiteral("captcha")); }, kPatience));
}

TEST_F(SecurityCenterAgentTest, NoSecretReachesTheLog)
{
    testsupport::LogRecorder log;
    client->password = QStringLiteral("wrong-password");
    agent->startLogin();
    ASSERT_TRUE(testsupport::waitUntil([&] { return client->events.contains(QStringLiteral("loginFailed")); }, kPatience));
    client->password = kTeacherPassword;
    agent->startLogin();
    ASSERT_TRUE(testsupport::waitUntil([&] { return client->events.contains(QStringLiteral("cookie")); }, kPatience));
    const QString all = log.messages().join(u'\n');
    EXPECT_FALSE(all.contains(client->cookie));
    EXPECT_FALSE(all.contains(kTeacherPassword));
    EXPECT_FALSE(all.contains(QStringLiteral("wrong-password")));
}

} // namespace
} // namespace login_test
