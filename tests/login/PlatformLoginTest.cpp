// The job-number and pass-account logins at the office platform of the stand-in backend, with
// their status tables (replies scripted through the test controls) and their failure records.
#include "LoginBackendFixture.h"

#include "login/agent/YbSecurityCenterLoginClient.h"
#include "login/agent/YbVexoSecurityCenterLoginAgent.h"
#include "login/kiv/LoginKivAccountLogin.h"
#include "login/kiv/LoginKivJobNumberLogin.h"
#include "login/kiv/LoginKivServices.h"
#include "login/report/YbLoginFailReporter.h"

#include "testsupport/LogRecorder.h"
#include "testsupport/Wait.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace login_test {
namespace {

struct Outcome {
    bool called = false;
    QString message;
    bool success = false;
    std::optional<QVariantMap> info;
};

LoginKivServices::OperationBlock recordInto(Outcome& outcome)
{
    return [&outcome](const HTTPRequestOperation::Ptr&, const QString& message, bool success,
                      const std::optional<QVariantMap>& info) {
        outcome = {true, message, success, info};
    };
}

class PlatformLoginTest : public LoginBackendTest {
protected:
    void SetUp() override
    {
        LoginBackendTest::SetUp();
        YbLoginFailReporter::createSingletonWithDBRelaPath(QStringLiteral("tovane/loginFailReport"))->startUp();
    }
    void TearDown() override
    {
        // A record still unsent would go out at the next case's start, to that case's server.
        const QString records = YbLoginFailReporter::getSingleton()->getDirPathOfLoginFailRecords();
        YbLoginFailReporter::destroySingleton();
        QDir(records).removeRecursively();
        LoginBackendTest::TearDown();
    }

    void scriptReply(const QString& path, int status, const QJsonObject& body)
    {
        control(QStringLiteral("/control/script"), {{QStringLiteral("path"), path},
                                                    {QStringLiteral("times"), 1},
                                                    {QStringLiteral("status"), status},
                                                    {QStringLiteral("body"), body}});
    }
    // The op codes the report servers have received, in order.
    QStringList reportedOpCodes()
    {
        QStringList codes;
        for (const QJsonValue& entry : controlGet(QStringLiteral("/control/reports")).value(QStringLiteral("reports")).toArray())
            codes << entry.toObject().value(QStringLiteral("report")).toObject().value(QStringLiteral("opcode")).toString();
        return codes;
    }
    Outcome passwordLogin(const QString& jobNumber, const QString& password)
    {
        Outcome outcome;
        YbKivJobNumberNormalLoginParam param;
        param.strJobNumber = jobNumber;
        param.strPassword = password;
        param.strBlowFish = QStringLiteral("bf-test");
        LoginKivJobNumberLogin::loginWithJobNumberNormal(param, recordInto(outcome));
        EXPECT_TRUE(testsupport::waitUntil([&] { return outcome.called; }, kPatience));
        return outcome;
    }
};

TEST_F(PlatformLoginTest, JobNumberPasswordAndTicketLoginsSucceedAndTheKeptResultHasNoPassword)
{
    const Outcome login = passwordLogin(kTeacherJobNumber, kTeacherPassword);
    ASSERT_TRUE(login.success) << login.message.toStdString();
    EXPECT_EQ(login.info->value(QStringLiteral("uid")).toULongLong(), kTeacherUid);
    EXPECT_FALSE(login.info->value(QStringLiteral("sid")).toString().isEmpty());
    const auto kept = LoginKivServices::instance().dataReturnFromLoginInterfaceLastTimeSuccessCall();
    ASSERT_TRUE(kept);
    EXPECT_FALSE(kept->contains(QStringLiteral("password")));

    Outcome renewal;
    YbKivJobNumberTicketLoginParam ticket;
    ticket.strTicket = login.info->value(QStringLiteral("ticket")).toString();
    ticket.strBlowFish = QStringLiteral("bf-test");
    ticket.strJobNumber = kTeacherJobNumber;
    LoginKivJobNumberLogin::loginWithJobNumberTicket(ticket, recordInto(renewal));
    ASSERT_TRUE(testsupport::waitUntil([&] { return renewal.called; }, kPatience));
    EXPECT_TRUE(renewal.success) << renewal.message.toStdString();
    EXPECT_FALSE(renewal.info->value(QStringLiteral("sid")).toString().isEmpty());
}

TEST_F(PlatformLoginTest, JobNumberPasswordLoginStatusTable)
{
    struct Case {
        int status;
        QJsonObject body;
        QString message;
        bool recorded;
    };
    const Case cases[] = {
        {403, {}, QStringLiteral("登录失败，可能原因:\n认证错误\n密码错误\n用户已经离职\n用户被禁止登录"), false},
        {403, {{QStringLiteral("msg"), QStringLiteral("账号已停用")}}, QStringLiteral("登录失败:\n账号已停用"), false},
        {404, {}, QStringLiteral("登录失败:\n该工号不存在"), false},
        {405, {}, QStringLiteral("登录失败:\n登录参数错误"), true},
        {409, {}, QStringLiteral("登录失败:\n未知错误"), true},
        {410, {}, QStringLiteral("登录失败:\n登录参数错误"), true},
        {423, {}, QStringLiteral("登录失败:\n验证码错误"), false},
        {502, {}, QStringLiteral("登录失败:\n未知错误"), true},
    };
    QStringList expectedCodes;
    for (const Case& c : cases) {
        scriptReply(QStringLiteral("/passport/login1"), c.status, c.body);
        const Outcome outcome = passwordLogin(kTeacherJobNumber, kTeacherPassword);
        EXPECT_FALSE(outcome.success) << c.status;
        EXPECT_EQ(outcome.message, c.message) << c.status;
        ASSERT_TRUE(outcome.info) << c.status;
        EXPECT_EQ(outcome.info->value(QStringLiteral("httpCode")).toInt(), c.status);
        EXPECT_FALSE(outcome.info->value(QStringLiteral("needcheckcode")).toBool());
        if (c.recorded)
            expectedCodes << QStringLiteral("JN_PL_HC_%1").arg(c.status);
    }
    scriptReply(QStringLiteral("/passport/login1"), 403, {{QStringLiteral("needchkcode"), true}});
    EXPECT_TRUE(passwordLogin(kTeacherJobNumber, kTeacherPassword).info->value(QStringLiteral("needcheckcode")).toBool());

    ASSERT_TRUE(testsupport::waitUntil([&] { return reportedOpCodes().size() == expectedCodes.size(); }, kPatience));
    EXPECT_EQ(reportedOpCodes(), expectedCodes);
}

TEST_F(PlatformLoginTest, JobNumberTicketLoginStatusTable)
{
    struct Case {
        int status;
        QString message;
        bool recorded;
    };
    const Case cases[] = {
        {403, QStringLiteral("登录失败:\n认证失败"), false},
        {404, QStringLiteral("登录失败:\n密码错误"), false},
        {405, QStringLiteral("登录失败:\n未知错误"), true},
        {409, QStringLiteral("登录失败:\n登录过期，需要重新输入密码"), false},
        {410, QStringLiteral("登录失败:\n未知错误"), true},
        {423, QStringLiteral("登录失败:\n未知错误"), true},
    };
    QStringList expectedCodes;
    for (const Case& c : cases) {
        scriptReply(QStringLiteral("/passport/loginticket1"), c.status, {{QStringLiteral("msg"), QStringLiteral("ignored")}});
        Outcome outcome;
        YbKivJobNumberTicketLoginParam param;
        param.strTicket = QStringLiteral("t");
        param.strJobNumber = QStringLiteral("12345");
        LoginKivJobNumberLogin::loginWithJobNumberTicket(param, recordInto(outcome));
        ASSERT_TRUE(testsupport::waitUntil([&] { return outcome.called; }, kPatience));
        EXPECT_EQ(outcome.message, c.message) << c.status;
        if (c.recorded)
            expectedCodes << QStringLiteral("JN_TL_HC_%1").arg(c.status);
    }
    ASSERT_TRUE(testsupport::waitUntil([&] { return reportedOpCodes().size() == expectedCodes.size(); }, kPatience));
    EXPECT_EQ(reportedOpCodes(), expectedCodes);
    const QJsonArray reports = controlGet(QStringLiteral("/control/reports")).value(QStringLiteral("reports")).toArray();
    // A bare job number is reported with the configured unit code.
    EXPECT_EQ(reports.first().toObject().value(QStringLiteral("report")).toObject().value(QStringLiteral("account")).toString(),
              QStringLiteral("12345@1001"));
}

TEST_F(PlatformLoginTest, CaptchaRequestYieldsTheImageAndItsCookie)
{
    Outcome outcome;
    LoginKivJobNumberLogin::requestLoginCheckCodeWithOperationBlock(recordInto(outcome));
    ASSERT_TRUE(testsupport::waitUntil([&] { return outcome.called; }, kPatience));
    ASSERT_TRUE(outcome.success) << outcome.message.toStdString();
    EXPECT_FALSE(outcome.info->value(QStringLiteral("imgcode")).toByteArray().isEmpty());
    EXPECT_TRUE(outcome.info->value(QStringLiteral("cookie")).toString().contains(QStringLiteral("checkcode_id")));
}

// A pass account: the security centre's cookie, the cookie login, then the ticket login with
// the ticket and companion value it gave.
TEST_F(PlatformLoginTest, AccountCookieAndTicketLogins)
{
    class CookieClient final : public YbSecurityCenterLoginClient {
    public:
        QString cookie;
        std::uint32_t appIdForSecurityCenter(YbVexoSecurityCenterLoginAgent&) override { return 7; }
        QString accountNameForLoginSecurityCenter(YbVexoSecurityCenterLoginAgent&) override { return kTeacherAccount; }
        QString passwordForLoginSecurityCenter(YbVexoSecurityCenterLoginAgent&) override { return kTeacherPassword; }
        QString captchaForLoginSecurityCenter(YbVexoSecurityCenterLoginAgent&) override { return {}; }
        void didInitWithCaptchaData(YbVexoSecurityCenterLoginAgent&, const std::optional<QByteArray>&) override {}
        void loginToSecurityCenterDidFailToInit(YbVexoSecurityCenterLoginAgent&, const QString&) override {}
        void didManualGetCaptchaData(YbVexoSecurityCenterLoginAgent&, const QByteArray&) override {}
        void didFailToManualGetCaptchaDataWithReason(YbVexoSecurityCenterLoginAgent&, const QString&, bool) override {}
        void didLoginAndGetCookie(YbVexoSecurityCenterLoginAgent&, const QString& value) override { cookie = value; }
        void didFailToLoginWithReason(YbVexoSecurityCenterLoginAgent&, const QString&, bool, bool, bool,
                                      const std::optional<QByteArray>&) override {}
        void didInterruptLoginWithCaptchaData(YbVexoSecurityCenterLoginAgent&, const QByteArray&) override {}
        void loginToSecurityCenterDidFailToInitForLogin(YbVexoSecurityCenterLoginAgent&, const QString&) override {}
    };
    auto client = std::make_shared<CookieClient>();
    auto agent = YbVexoSecurityCenterLoginAgent::initWithClient(client);
    agent->startLogin();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !client->cookie.isEmpty(); }, kPatience));

    Outcome cookieLogin;
    YbKivAccountCookieLoginParam cookieParam;
    cookieParam.strAccount = kTeacherAccount;
    cookieParam.strCookie = client->cookie;
    LoginKivAccountLogin::loginWithAccountCookie(cookieParam, recordInto(cookieLogin));
    ASSERT_TRUE(testsupport::waitUntil([&] { return cookieLogin.called; }, kPatience));
    ASSERT_TRUE(cookieLogin.success) << cookieLogin.message.toStdString();
    EXPECT_EQ(cookieLogin.info->value(QStringLiteral("wem_uid")).toULongLong(), kTeacherWemUid);

    Outcome ticketLogin;
    YbKivAccountTicketLoginParam ticketParam;
    ticketParam.strTicket = cookieLogin.info->value(QStringLiteral("ticket")).toString();
    ticketParam.strBlowFish = cookieLogin.info->value(QStringLiteral("blowfish")).toString();
    ticketParam.wemUid = kTeacherWemUid;
    LoginKivAccountLogin::loginWithAccountTicket(ticketParam, recordInto(ticketLogin));
    ASSERT_TRUE(testsupport::waitUntil([&] { return ticketLogin.called; }, kPatience));
    EXPECT_TRUE(ticketLogin.success);
    EXPECT_FALSE(ticketLogin.info->value(QStringLiteral("wem_sid")).toString().isEmpty());

    // A reply for another unified account is refused like one without.
    Outcome other;
    ticketParam.wemUid = kTeacherWemUid + 1;
    LoginKivAccountLogin::loginWithAccountTicket(ticketParam, recordInto(other));
    ASSERT_TRUE(testsupport::waitUntil([&] { return other.called; }, kPatience));
    EXPECT_FALSE(other.success);
}

TEST_F(PlatformLoginTest, AccountTicketLoginStatusTable)
{
    struct Case {
        int status;
        QJsonObject body;
        QString reason;
        bool recorded;
    };
    const QJsonObject withMsg{{QStringLiteral("msg"), QStringLiteral("服务器说明")}};
    const Case cases[] = {
        {404, {}, QStringLiteral("登录失败\n发生错误"), false},
        {403, {}, QStringLiteral("登录失败\n发生错误"), true},
        {500, {}, QStringLiteral("登录失败\n发生错误"), true},
        {404, withMsg, QStringLiteral("登录失败\n请重新输入密码"), false},
        {403, withMsg, QStringLiteral("您在服务器上的登录状态超时\n请重新输入密码"), true},
        {500, withMsg, QStringLiteral("服务器说明"), true},
    };
    QStringList expectedCodes;
    for (const Case& c : cases) {
        scriptReply(QStringLiteral("/api/user/loginticket"), c.status, c.body);
        Outcome outcome;
        YbKivAccountTicketLoginParam param;
        param.strTicket = QStringLiteral("t");
        LoginKivAccountLogin::loginWithAccountTicket(param, recordInto(outcome));
        ASSERT_TRUE(testsupport::waitUntil([&] { return outcome.called; }, kPatience));
        EXPECT_FALSE(outcome.success);
        EXPECT_EQ(outcome.info->value(QStringLiteral("reason")).toString(), c.reason) << c.status;
        if (c.recorded)
            expectedCodes << QStringLiteral("AC_TL_HC_%1").arg(c.status);
    }
    ASSERT_TRUE(testsupport::waitUntil([&] { return reportedOpCodes().size() == expectedCodes.size(); }, kPatience));
    EXPECT_EQ(reportedOpCodes(), expectedCodes);
}

TEST_F(PlatformLoginTest, UnusableRepliesAndRefusedCookies)
{
    control(QStringLiteral("/control/script"), {{QStringLiteral("path"), QStringLiteral("/api/user/cookielogin")},
                                                {QStringLiteral("status"), 200},
                                                {QStringLiteral("body"), QStringLiteral("not json")}});
    Outcome unusable;
    YbKivAccountCookieLoginParam param;
    param.strAccount = kTeacherAccount;
    param.strCookie = QStringLiteral("c");
    LoginKivAccountLogin::loginWithAccountCookie(param, recordInto(unusable));
    ASSERT_TRUE(testsupport::waitUntil([&] { return unusable.called; }, kPatience));
    EXPECT_EQ(unusable.message, QStringLiteral("登录失败:\n服务器返回异常"));
    EXPECT_FALSE(unusable.info);

    control(QStringLiteral("/control/script"), {{QStringLiteral("path"), QStringLiteral("/api/user/cookielogin")},
                                                {QStringLiteral("times"), 0}});
    Outcome refused;
    LoginKivAccountLogin::loginWithAccountCookie(param, recordInto(refused));
    ASSERT_TRUE(testsupport::waitUntil([&] { return refused.called; }, kPatience));
    EXPECT_FALSE(refused.success);
    EXPECT_FALSE(refused.message.isEmpty());
    ASSERT_TRUE(testsupport::waitUntil([&] { return reportedOpCodes().size() == 2; }, kPatience));
    EXPECT_EQ(reportedOpCodes(), (QStringList{QStringLiteral("AC_CL_RA"), QStringLiteral("AC_CL_HC_403")}));
}

} // namespace
} // namespace login_test
