// The login screen's input checks and its analysis of login replies, fed with the replies the
// login module hands over (no backend).
#include "LoginScreenFixture.h"

#include "login/kiv/LoginKivServices.h"
#include "login/session/MainTabScreen.h"

#include "user/core/CurUserInfo.h"

#include "ui_framework/hud/NotifyHUD.h"

#include "testsupport/Wait.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

using namespace std::chrono_literals;

namespace login_test {
namespace {

class LoginFlowTest : public LoginScreenTest {
protected:
    void SetUp() override
    {
        LoginScreenTest::SetUp();
        MainTabScreen::install(mainTabs);
    }
    void TearDown() override
    {
        MainTabScreen::install(nullptr);
        LoginScreenTest::TearDown();
    }

    std::shared_ptr<RecordingMainTabScreen> mainTabs = std::make_shared<RecordingMainTabScreen>();
};

struct InputCase {
    const char* name;
    int type;
    QString account;
    QString password;
    QString hint;
    bool nameFocused;
};

TEST_F(LoginFlowTest, AnEmptyFieldStopsThePassAccountLoginWithTheHintOfTheLoginType)
{
    const InputCase cases[] = {
        {"empty name, either type", SchoolLoginViewController::EitherLogin, QStringLiteral("  "), QStringLiteral("pw"),
         QStringLiteral("请输入学号或Zelt通行证"), true},
        {"empty name, pass account", SchoolLoginViewController::AccountLogin, QString(), QStringLiteral("pw"),
         QStringLiteral("请输入Zelt通行证"), true},
        {"empty password", SchoolLoginViewController::AccountLogin, QStringLiteral("zhanglei1"), QString(),
         QStringLiteral("密码不能为空"), false},
    };
    SchoolLoginViewController* screen = openLoginScreen();
    for (const InputCase& c : cases) {
        SCOPED_TRACE(c.name);
        screen->updateLoginViewForLoginType(c.type);
        screen->tfName()->setText(c.account);
        screen->tfPwd()->setText(c.password);
        EXPECT_FALSE(screen->checkAccountLoginInputValid());
        EXPECT_TRUE(shownToasts().contains(c.hint)) << shownToasts().join(u',').toStdString();
        EXPECT_EQ(screen->tfName()->isFirstResponder(), c.nameFocused);
        advance(3s);
    }
    screen->tfName()->setText(QStringLiteral("  ZhangLei1 "));
    screen->tfPwd()->setText(QStringLiteral("pw"));
    EXPECT_TRUE(screen->checkAccountLoginInputValid());
    EXPECT_EQ(screen->tfName()->text(), QStringLiteral("zhanglei1")) << "the name is trimmed and lower-cased";
}

// A job-number password reply as the login module hands it over.
QVariantMap jobNumberReply(const QJsonObject& body, bool withTicket)
{
    QVariantMap reply{{QStringLiteral("httpCode"), 200},
                      {QStringLiteral("responseData"), QJsonDocument(body).toJson(QJsonDocument::Compact)},
                      {QStringLiteral("blowfish"), QStringLiteral("bf-1")},
                      {QStringLiteral("jobnumber"), QStringLiteral("T2001")},
                      {QStringLiteral("url"), QStringLiteral("https://127.0.0.1:1/passport/login1")},
                      {QStringLiteral("type"), 1}};
    if (withTicket)
        reply.insert(QStringLiteral("ticket"), QStringLiteral("ticket-1"));
    return reply;
}

const QJsonObject kCompleteBody{{QStringLiteral("sid"), QStringLiteral("sid-1")},
                                {QStringLiteral("uid"), 200001},
                                {QStringLiteral("unitid"), 1001}};

struct RejectedReplyCase {
    const char* name;
    QJsonObject body;
    bool withTicket;
};

TEST_F(LoginFlowTest, AnIncompleteJobNumberReplyIsRefusedAsAnAbnormalServerAnswer)
{
    QJsonObject noSid = kCompleteBody;
    noSid.remove(QStringLiteral("sid"));
    QJsonObject emptySid = kCompleteBody;
    emptySid.insert(QStringLiteral("sid"), QString());
    QJsonObject noUnit = kCompleteBody;
    noUnit.remove(QStringLiteral("unitid"));
    const RejectedReplyCase cases[] = {
        {"no ticket", kCompleteBody, false},
        {"no sid", noSid, true},
        {"empty sid", emptySid, true},
        {"no unit id", noUnit, true},
    };
    SchoolLoginViewController* screen = openLoginScreen();
    screen->startWork(false);
    for (const RejectedReplyCase& c : cases) {
        SCOPED_TRACE(c.name);
        CurUserInfo::instance().renewInstance();
        screen->tfName()->setText(QStringLiteral("T2001"));
        screen->tfPwd()->setText(QStringLiteral("secret"));
        EXPECT_FALSE(screen->proccessKivSuccessLoginInfo(jobNumberReply(c.body, c.withTicket)));
        EXPECT_TRUE(shownToasts().contains(QStringLiteral("登录服务器返回异常")));
        EXPECT_EQ(CurUserInfo::instance().qwUid(), 0u) << "nothing of the reply is taken";
        EXPECT_FALSE(screen->isShowedLoginProcessView());
        EXPECT_EQ(screen->tfPwd()->text(), QStringLiteral("secret")) << "only refused credentials empty the password";
        advance(3s);
    }
    EXPECT_TRUE(mainTabs->presenters.isEmpty());
}

TEST_F(LoginFlowTest, AnAcceptedJobNumberReplyFillsTheCurrentUserWithTheUnitCodeAndEntersTheApplication)
{
    SchoolLoginViewController* screen = openLoginScreen();
    screen->startWork(false);
    CurUserInfo::instance().renewInstance();
    LoginKivServices::instance().setDataReturnFromLoginInterfaceLastTimeSuccessCall({{QStringLiteral("type"), 1}});
    ASSERT_TRUE(screen->proccessKivSuccessLoginInfo(jobNumberReply(kCompleteBody, true)));
    const CurUserInfo& user = CurUserInfo::instance();
    EXPECT_EQ(user.strJobNumber(), QStringLiteral("T2001@1001"));
    EXPECT_EQ(user.qwUid(), 200001u);
    EXPECT_EQ(user.dwUnitId(), 1001u);
    EXPECT_EQ(user.qwLastUid(), 200001u);
    EXPECT_EQ(user.strTicket(), QStringLiteral("ticket-1"));
    EXPECT_EQ(user.userType(), 1);
    ASSERT_EQ(store->jobNumbers.size(), 1) << "the reply is saved as the remembered account";
    EXPECT_EQ(store->jobNumbers.first()->strTicket(), QStringLiteral("ticket-1"));

    // A staff login skips the guide question; a job-number user is never asked about a mobile.
    // Entering first sets up the user's encrypted databases on a worker: seconds of key
    // derivation under the sanitizers, more on a busy machine.
    ASSERT_TRUE(testsupport::waitUntil([&] { return mainTabs->presenters.size() == 1; }, std::chrono::seconds(60)));
    EXPECT_TRUE(store->jobNumbers.first()->bAutoLogin()) << "the next start logs in by itself";
}

} // namespace
} // namespace login_test
