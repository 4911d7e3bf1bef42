// The whole login against the stand-in backend, driven like a finger: a seeded student types
// the pass account and password and taps log in; the screen goes through the security centre,
// the office platform, the identity and the first-run checks to the main tab screen. The next
// start logs in by the remembered ticket by itself; a wrong password is refused with the
// platform's message and leaves the form usable. Pictures of the screens are saved in gallery/.
#include "LoginBackendFixture.h"
#include "LoginScreenFixture.h"

#include "login/LoginKivInterfaceInstance.h"
#include "login/agent/YbVexoSecurityCenterLoginAgent.h"
#include "login/session/MainTabScreen.h"
#include "login/view/LoginWaitView.h"

#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "user/core/CurUserInfo.h"

#include "testsupport/TempDir.h"
#include "testsupport/Wait.h"
#include "uikit/UIButton.h"
#include "uikit/UINavigationController.h"

#include "platform/Bundle.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace login_test {
namespace {

const QString kSeededStudentAccount = QStringLiteral("zhanglei1");
const QString kSeededStudentPassword = QStringLiteral("tv100001");
const QString kSeededStudentNumber = QStringLiteral("2021110101");
constexpr quint64 kSeededStudentUid = 100001;

class LoginEndToEndTest : public LoginScreenTest {
protected:
    void SetUp() override
    {
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
        server = startConfiguredBackend(configDir);
        ASSERT_NE(server, nullptr);
        LoginScreenTest::SetUp();
        MainTabScreen::install(mainTabs);
        LoginKivInterfaceInstance::registerInterface(InterfaceFactory::factory());
    }
    void TearDown() override
    {
        MainTabScreen::install(nullptr);
        LoginScreenTest::TearDown();
        server.reset();
    }

    // A start of the application: the front screen as the login module makes it.
    SchoolLoginViewController* startApplication()
    {
        SchoolLoginViewController* front = LoginKivInterfaceInstance::frontViewControllerForLogin();
        navigation = new UINavigationController(front);
        navigation->setNavigationBarHidden(true);
        window->setRootViewController(navigation);
        advance(50ms);
        return front;
    }
    // Lets the requests answer; the virtual clock stands still meanwhile (request time-outs run
    // on it), so timers move only where a test advances it.
    bool waitFor(const std::function<bool()>& condition) { return testsupport::waitUntil(condition, kPatience); }

    testsupport::TempDir configDir;
    std::unique_ptr<devserver::DevServer> server;
    std::shared_ptr<RecordingMainTabScreen> mainTabs = std::make_shared<RecordingMainTabScreen>();
};

TEST_F(LoginEndToEndTest, AStudentTypesAndTapsIntoTheMainTabsAndTheNextStartLogsInByTicket)
{
    SchoolLoginViewController* screen = startApplication();
    expectReadableTexts(screen->view());
    uikittest::saveGalleryImage(QStringLiteral("login_screen.png"));

    uikittest::typeInto(screen->tfName(), kSeededStudentAccount);
    uikittest::typeInto(screen->tfPwd(), kSeededStudentPassword);
    // The fresh centre session that typing started is open before the finger lifts off the button.
    ASSERT_TRUE(waitFor([&] { return screen->agentForVexoSCLogin()->isLoginInit(); }));
    uikittest::tapView(screen->btnLogin());
    ASSERT_TRUE(screen->isShowedLoginProcessView());
    expectReadableTexts(screen->loginWaitView());
    uikittest::saveGalleryImage(QStringLiteral("login_wait_view.png"));

    ASSERT_TRUE(waitFor([&] { return !mainTabs->presenters.isEmpty(); }));
    EXPECT_EQ(mainTabs->presenters.first(), navigation) << "the main tabs cover the login navigation";
    EXPECT_EQ(CurUserInfo::instance().qwUid(), kSeededStudentUid);
    EXPECT_EQ(CurUserInfo::instance().dwUnitId(), kUnitId);
    EXPECT_FALSE(CurUserInfo::instance().isJobNumber());
    EXPECT_TRUE(LoginKivInterfaceInstance::alreadyUserGuide()) << "the backend says the seeded student was guided";
    EXPECT_TRUE(LoginKivInterfaceInstance::alreadyPromptBindMobile());
    advance(100ms);
    EXPECT_FALSE(screen->isShowedLoginProcessView());
    ASSERT_EQ(store->accounts.size(), 1);
    EXPECT_TRUE(store->accounts.first()->bAutoLogin());
    EXPECT_FALSE(store->accounts.first()->strTicket().isEmpty());

    // The next start: the remembered account comes back and logs in by its ticket.
    const auto logins = [this](const QString& kind) {
        return backendRequestCount(*server, QStringLiteral("/passport/") + kind)
               + backendRequestCount(*server, QStringLiteral("/api/user/") + kind);
    };
    const int cookieLogins = logins(QStringLiteral("cookielogin"));
    ASSERT_EQ(cookieLogins, 1);
    window->setRootViewController(nullptr);
    advance(50ms);
    CurUserInfo::instance().renewInstance();
    SchoolLoginViewController* next = startApplication();
    EXPECT_EQ(next->tfName()->text(), kSeededStudentAccount);
    EXPECT_EQ(next->tfPwd()->text(), SchoolLoginViewController::kPasswordMask);
    advance(900ms); // the automatic login's delay
    ASSERT_TRUE(waitFor([&] { return mainTabs->presenters.size() == 2; }));
    EXPECT_EQ(CurUserInfo::instance().qwUid(), kSeededStudentUid);
    EXPECT_EQ(logins(QStringLiteral("cookielogin")), cookieLogins) << "no password went to the centre";
    EXPECT_EQ(logins(QStringLiteral("loginticket")), 1);
}

TEST_F(LoginEndToEndTest, AWrongPasswordShowsThePlatformsMessageAndTheFormStaysUsable)
{
    SchoolLoginViewController* screen = startApplication();
    uikittest::typeInto(screen->tfName(), kSeededStudentNumber);
    uikittest::typeInto(screen->tfPwd(), QStringLiteral("wrong-password"));
    uikittest::tapView(screen->btnLogin());
    ASSERT_TRUE(screen->isShowedLoginProcessView());

    // The pass-account road fails without a captcha, so the same name and password go the
    // job-number road, which the platform refuses.
    ASSERT_TRUE(waitFor([&] { return !screen->isShowedLoginProcessView(); }));
    const QStringList shown = shownToasts();
    ASSERT_EQ(shown.size(), 1) << shown.join(u',').toStdString();
    EXPECT_TRUE(shown.first().startsWith(QStringLiteral("登录失败"))) << shown.first().toStdString();
    EXPECT_TRUE(shown.first().contains(QStringLiteral("密码错误"))) << shown.first().toStdString();
    // The toast fades in on the shared clock (invisible for its first 0.2 s, full from 0.5 s):
    // the picture is taken once it is fully shown.
    advance(600ms);
    for (NotifyHUD* toast : uikittest::subviewsOfType<NotifyHUD>(window.get()))
        EXPECT_DOUBLE_EQ(toast->currentOpacity(), toast->destinationOpacity());
    uikittest::saveGalleryImage(QStringLiteral("login_wrong_password.png"));
    EXPECT_TRUE(mainTabs->presenters.isEmpty());
    EXPECT_EQ(screen->tfName()->text(), kSeededStudentNumber);

    // The same form logs in once the password is right.
    advance(3s);
    screen->tfPwd()->setText(QString());
    uikittest::typeInto(screen->tfPwd(), kSeededStudentPassword);
    uikittest::tapView(screen->btnLogin());
    ASSERT_TRUE(waitFor([&] { return !mainTabs->presenters.isEmpty(); }));
    EXPECT_EQ(CurUserInfo::instance().qwUid(), kSeededStudentUid);
}

} // namespace
} // namespace login_test
