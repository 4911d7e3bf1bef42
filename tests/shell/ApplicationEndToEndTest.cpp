// The application as its users meet it, against the stand-in backend: started the way the
// program's entry point starts it, a seeded student types the account and password on the
// login screen and taps log in; the main tab bar comes up over the login screen, the
// conversation list on the chat tab lets the IM link connect and the link comes online; a
// logout brings the login screen back and takes the link down. From the me tab the student
// opens the settings: push reception off and on reaches the IM server, the logout button and a
// report of a sign-in elsewhere both end in the login screen. The main tabs' picture is saved in
// gallery/.
#include "AppLogin.h"
#include "BackendTest.h"
#include "UIKitTestSupport.h"

#include "shell/MainTabViewController.h"
#include "shell/ProcessWideObjects.h"
#include "shell/ZqVexoUAppDelegate.h"
#include "shell/core/InterfaceFactory.h"
#include "shell/settings/GeneralSettingViewController.h"
#include "shell/settings/YbQXVwCtrlSettingView.h"

#include "login/LoginKivInterfaceInstance.h"
#include "login/agent/YbVexoSecurityCenterLoginAgent.h"
#include "login/controller/SchoolLoginViewController.h"
#include "login/session/LoginKivLogout.h"
#include "personal_home/controller/MineViewController.h"

#include "im/service/IMService.h"
#include "user/InstallationKeys.h"
#include "user/core/CurUserInfo.h"
#include "user/db/SysDbDao.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "ui_framework/view/SettingCell.h"

#include "uikit/UIActionSheet.h"
#include "uikit/UIAlertView.h"
#include "uikit/UIButton.h"
#include "uikit/UINavigationController.h"

#include "testsupport/FakeServices.h"
#include "testsupport/Wait.h"

#include "platform/Bundle.h"
#include "platform/NotificationCenter.h"

#include <QJsonArray>
#include <QPointer>

#include <gtest/gtest.h>

#include <optional>
#include <thread>

using namespace std::chrono_literals;

namespace {

const QString kSeededStudentAccount = QStringLiteral("zhanglei1");
const QString kSeededStudentPassword = QStringLiteral("tv100001");
constexpr quint64 kSeededStudentUid = 100001;
constexpr auto kPatience = 30s;

class ApplicationEndToEndTest : public BackendTest {
protected:
    // Starts the application as its entry point does and logs the seeded student in on the login
    // screen; answers the main tabs, or none with the test failed.
    MainTabViewController* launchAndLogIn(ZqVexoUAppDelegate& delegate)
    {
        shelltest::FrontScreens screens = shelltest::launchToLogin(delegate);
        m_front = screens.front;
        MainTabViewController* tabs = shelltest::logIn(screens, kSeededStudentAccount, kSeededStudentPassword);
        m_login = screens.login;
        return tabs;
    }

    // Whether the IM link went down after a logout. The application ends only then: a packet
    // still read would be handled while the application object goes away.
    static bool linkWentDown()
    {
        const std::shared_ptr<im::IMService> im = im::IMService::instance();
        return testsupport::waitUntil([&] { return im->status() == im::IMService::Offline && !im->isConnected(); },
                                      kPatience);
    }

    // The settings screen, opened by the me tab's settings button.
    YbQXVwCtrlSettingView* openSettings(MainTabViewController& tabs)
    {
        tabs.setSelectedIndex(4);
        auto* me = dynamic_cast<UINavigationController*>(tabs.selectedViewController());
        auto* mine = me ? dynamic_cast<MineViewController*>(me->topViewController()) : nullptr;
        EXPECT_NE(mine, nullptr) << "the me tab's root";
        if (!mine)
            return nullptr;
        testsupport::spinFor(50ms);
        uikittest::tapView(mine->navigationHeader()->rightButton());
        EXPECT_TRUE(testsupport::waitUntil(
            [&] { return dynamic_cast<YbQXVwCtrlSettingView*>(me->topViewController()) != nullptr; }, kPatience));
        return dynamic_cast<YbQXVwCtrlSettingView*>(me->topViewController());
    }

    // The push token the IM server holds for the logged-in student's connection.
    std::optional<QString> pushTokenAtTheIMServer()
    {
        const QJsonArray connections = controlGet(QStringLiteral("/control/im/connections"))
                                           .value(QStringLiteral("connections")).toArray();
        for (const QJsonValue& connection : connections) {
            const QJsonObject info = connection.toObject();
            if (info.value(QStringLiteral("uid")).toString() == QString::number(kSeededStudentUid)
                && info.value(QStringLiteral("stage")).toString() == QStringLiteral("logged-in"))
                return info.value(QStringLiteral("pushToken")).toString();
        }
        return std::nullopt;
    }

    bool waitForPushToken(const QString& token)
    {
        return testsupport::waitUntil([&] { return pushTokenAtTheIMServer() == token; }, kPatience);
    }

    testsupport::FakeServices m_services;
    UINavigationController* m_front = nullptr;       // the window's root
    SchoolLoginViewController* m_login = nullptr;    // owned by m_front
};

TEST_F(ApplicationEndToEndTest, AStudentLogsInOnTheLoginScreenReachesTheMainTabsAndTheIMLinkComesOnline)
{
    ZqVexoUAppDelegate delegate;
    MainTabViewController* tabs = launchAndLogIn(delegate);
    ASSERT_NE(tabs, nullptr);
    UINavigationController* front = m_front;
    SchoolLoginViewController* login = m_login;
    EXPECT_EQ(CurUserInfo::instance().qwUid(), kSeededStudentUid);
    EXPECT_EQ(tabs->viewControllers().size(), 5);
    EXPECT_TRUE(tabs->recentListController()->isViewLoaded()) << "the chat tab's list is built before it is shown";
    const std::shared_ptr<UserConfig> remembered = SysDbDao::instance()->getUserConfigWithUsername(kSeededStudentAccount);
    ASSERT_NE(remembered, nullptr) << "the account store remembers the account";
    EXPECT_EQ(remembered->qwLastUid(), kSeededStudentUid);
    EXPECT_TRUE(remembered->bAutoLogin());
    EXPECT_FALSE(remembered->strTicket().isEmpty());

    const std::shared_ptr<im::IMService> im = im::IMService::instance();
    ASSERT_TRUE(testsupport::waitUntil([&] { return im->status() == im::IMService::Online; }, kPatience))
        << "the conversation list allowed the link, which logged in with the session";
    EXPECT_TRUE(im->isConnected());
    EXPECT_EQ(im->nPort(), m_server->imPort());
    EXPECT_EQ(requestCount(QStringLiteral("/passport/cookielogin")) + requestCount(QStringLiteral("/api/user/cookielogin")), 1);

    // The tabs as a person stops to read them: the first tab's rows in place, nothing moving.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !uikittest::animatesAnything(tabs->view()); }, kPatience));
    QImage picture;
    ASSERT_TRUE(testsupport::waitUntil([&] { return !(picture = uikittest::saveGalleryImage(QStringLiteral("main_tabs.png"))).isNull(); }, kPatience));
    EXPECT_EQ(picture.size(), QSize(640, 1136));

    // Logout: the tab bar goes, the login screen is back and usable, the link goes down.
    InterfaceFactory::factory().interfaceFor<LoginKivInterfaceInstance>(InterfaceFactory::kLoginKivInterface)
        ->logoutWithWaitBackgroundTaskComplete(true, false);
    ASSERT_TRUE(testsupport::waitUntil([&] { return front->presentedViewController() == nullptr; }, kPatience));
    EXPECT_FALSE(MainTabViewController::hasInstance());
    EXPECT_TRUE(linkWentDown());
    EXPECT_TRUE(login->btnLogin()->isEnabled());
    delegate.applicationWillTerminate();
}

// Enter, as on any desktop form: it answers the keyring notice over the login screen with its one
// button, then logs in from the password field as the login button does.
TEST_F(ApplicationEndToEndTest, EnterAnswersTheKeyringNoticeAndLogsInFromThePasswordField)
{
    auto delegate = std::make_unique<ZqVexoUAppDelegate>();
    shelltest::FrontScreens screens = shelltest::launchToLogin(*delegate);
    ASSERT_NE(screens.login, nullptr);
    SchoolLoginViewController* login = screens.login;

    // The installation's keys taken where no keyring answers: the notice comes over the login.
    m_services.secretStore->available = false;
    loadInstallationKeys(*m_services.secretStore);
    const QString noticeTitle = platform::localizedString(QStringLiteral("StoreNotice_keysKeptInFile_title"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        const QList<UIAlertView*> shown = uikittest::shownAlerts();
        return shown.size() == 1 && shown.first()->title() == noticeTitle && shown.first()->isVisible();
    }, kPatience)) << "the keyring notice";
    uikittest::pressKey(Qt::Key_Return);
    ASSERT_TRUE(testsupport::waitUntil([] { return uikittest::shownAlerts().isEmpty(); }, kPatience))
        << "Enter answered the notice's one button";

    login->tfName()->setText(QString());
    login->tfPwd()->setText(QString());
    uikittest::typeInto(login->tfName(), kSeededStudentAccount);
    uikittest::typeInto(login->tfPwd(), kSeededStudentPassword);
    ASSERT_TRUE(login->tfPwd()->isFirstResponder());
    ASSERT_TRUE(testsupport::waitUntil([&] { return login->agentForVexoSCLogin()->isLoginInit(); }, kPatience));
    uikittest::pressKey(Qt::Key_Return);
    EXPECT_TRUE(testsupport::waitUntil([&] { return dynamic_cast<MainTabViewController*>(screens.front->presentedViewController()); },
                                       kPatience)) << "the login proceeds to the main tabs";
    EXPECT_EQ(CurUserInfo::instance().qwUid(), kSeededStudentUid);
    shelltest::shutDown(screens, delegate, kPatience);
}

// The program quits logged in: the IM link must be closed before the process's statics go, or a
// packet still read (the offline messages of a login) decodes with Qt's image handlers gone.
TEST_F(ApplicationEndToEndTest, QuittingLoggedInClosesTheIMLinkForGoodBeforeTheProcessEnds)
{
    ZqVexoUAppDelegate delegate;
    ASSERT_NE(launchAndLogIn(delegate), nullptr);
    const std::shared_ptr<im::IMService> im = im::IMService::instance();
    ASSERT_TRUE(testsupport::waitUntil([&] { return im->status() == im::IMService::Online; }, kPatience));

    delegate.applicationWillTerminate();
    closeProcessWideObjects();
    EXPECT_FALSE(im->isConnected()) << "closed by the time the call returns";
    EXPECT_EQ(im->status(), im::IMService::Offline);
    EXPECT_TRUE(testsupport::waitUntil([&] { return !pushTokenAtTheIMServer(); }, kPatience))
        << "the IM server saw the link end";

    im->onLogin();
    ASSERT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }, kPatience));
    EXPECT_FALSE(im->isConnected()) << "nothing connects again";
    EXPECT_EQ(im->status(), im::IMService::Offline);
}

TEST_F(ApplicationEndToEndTest, SettingsTurnPushOffAndOnAtTheIMServerAndLogOutBackToTheLoginScreen)
{
    ZqBaseFileConfigManager::shareManager().setDeviceTokenString(QStringLiteral("0a1b2c3d"));
    ZqVexoUAppDelegate delegate;
    MainTabViewController* tabs = launchAndLogIn(delegate);
    ASSERT_NE(tabs, nullptr);
    const std::shared_ptr<im::IMService> im = im::IMService::instance();
    ASSERT_TRUE(testsupport::waitUntil([&] { return im->status() == im::IMService::Online; }, kPatience));
    ASSERT_TRUE(waitForPushToken(QStringLiteral("0a1b2c3d"))) << "the link logged in with the device's token";

    YbQXVwCtrlSettingView* settings = openSettings(*tabs);
    ASSERT_NE(settings, nullptr);
    UINavigationController* me = settings->navigationController();
    settings->didSelectCellWithTypeTag(YbQXVwCtrlSettingView::kGeneral);
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return dynamic_cast<GeneralSettingViewController*>(me->topViewController()) != nullptr; }, kPatience));
    auto* general = static_cast<GeneralSettingViewController*>(me->topViewController());
    ASSERT_TRUE(testsupport::waitUntil([&] { return !general->isMovingToParentViewController(); }, kPatience)); // the push slides in
    const NSIndexPath pushRow = NSIndexPath::indexPathForRow(0, 2);
    general->tableView()->scrollToRowAtIndexPath(pushRow, UITableViewScrollPosition::Middle, false);
    testsupport::spinFor(50ms);
    const auto pushSwitch = [&] {
        auto* cell = dynamic_cast<SettingCell*>(general->tableView()->cellForRowAtIndexPath(pushRow));
        return cell ? cell->cellSwitch() : nullptr;
    };
    ASSERT_NE(pushSwitch(), nullptr);
    ASSERT_TRUE(pushSwitch()->isOn());

    uikittest::tapView(pushSwitch());
    EXPECT_TRUE(waitForPushToken(QString())) << "push off: command 68 with the empty token";
    EXPECT_FALSE(CurUserInfo::instance().bRecvPushMsg());
    uikittest::tapView(pushSwitch());
    EXPECT_TRUE(waitForPushToken(QStringLiteral("0a1b2c3d"))) << "push on: the stored token again";
    EXPECT_TRUE(CurUserInfo::instance().bRecvPushMsg());

    // Back on the settings screen, the logout button asks first; the destructive answer logs out.
    me->popViewControllerAnimated(false);
    ASSERT_EQ(me->topViewController(), settings);
    uikittest::tapView(settings->logoutButton());
    ASSERT_TRUE(testsupport::waitUntil([&] { return settings->logoutSheet() != nullptr; }, kPatience));
    UIActionSheet* sheet = settings->logoutSheet();
    const QList<UIButton*> buttons = uikittest::subviewsOfType<UIButton>(sheet);
    const auto logout = std::find_if(buttons.begin(), buttons.end(), [](UIButton* button) {
        return button->currentTitle() == QStringLiteral("退出登录");
    });
    ASSERT_NE(logout, buttons.end());
    // The sheet slides up; a tap reaches its buttons once it is still.
    ASSERT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(*logout); }, kPatience));
    const QPointer<YbQXVwCtrlSettingView> watched(settings);
    uikittest::tapView(*logout);
    ASSERT_TRUE(watched && watched->maskViewLoad() && watched->maskViewLoad()->isShowing())
        << "the overlay shows while the logout runs";
    ASSERT_TRUE(testsupport::waitUntil([&] { return m_front->presentedViewController() == nullptr; }, kPatience))
        << "the login screen is back";
    EXPECT_FALSE(MainTabViewController::hasInstance());
    EXPECT_TRUE(linkWentDown());
    delegate.applicationWillTerminate();
}

TEST_F(ApplicationEndToEndTest, ASignInElsewhereWhileTheSettingsAreOpenLogsOutOnce)
{
    ZqVexoUAppDelegate delegate;
    MainTabViewController* tabs = launchAndLogIn(delegate);
    ASSERT_NE(tabs, nullptr);
    YbQXVwCtrlSettingView* settings = openSettings(*tabs);
    ASSERT_NE(settings, nullptr);
    int logouts = 0;
    const platform::ObserverToken counting = platform::NotificationCenter::defaultCenter().addObserver(
        LoginKivLogout::kBeforeLogoutNotification, [&](const platform::Notification&) { ++logouts; });

    // The IM layer reports it from its own queue.
    std::thread imQueue([] {
        platform::NotificationCenter::defaultCenter().post(LoginKivInterfaceInstance::kForceLogoutNotification);
    });
    imQueue.join();
    const QPointer<YbQXVwCtrlSettingView> watched(settings);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !watched || (watched->maskViewLoad() && watched->maskViewLoad()->isShowing()); },
                                       kPatience));
    ASSERT_TRUE(watched) << "the overlay shows before the tabs go";
    ASSERT_TRUE(testsupport::waitUntil([&] { return m_front->presentedViewController() == nullptr; }, kPatience))
        << "the login screen is back";
    ASSERT_TRUE(testsupport::waitUntil([] { return !LoginKivLogout::isLoggingOut(); }, kPatience));
    EXPECT_EQ(logouts, 1) << "one logout, the login module's";
    EXPECT_TRUE(linkWentDown());
    delegate.applicationWillTerminate();
}

} // namespace
