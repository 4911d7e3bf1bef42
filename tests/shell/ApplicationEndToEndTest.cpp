// The application as its users meet it, against the stand-in backend: started the way the
// program's entry point starts it, a seeded student types the account and password on the
// login screen and taps log in; the main tab bar comes up over the login screen, the
// conversation list on the chat tab lets the IM link connect and the link comes online; a
// logout brings the login screen back and takes the link down. The main tabs' picture is
// saved in gallery/.
#include "BackendTest.h"
#include "UIKitTestSupport.h"

#include "shell/MainTabViewController.h"
#include "shell/ProcessWideObjects.h"
#include "shell/ZqVexoUAppDelegate.h"
#include "shell/core/InterfaceFactory.h"

#include "login/LoginKivInterfaceInstance.h"
#include "login/agent/YbVexoSecurityCenterLoginAgent.h"
#include "login/controller/SchoolLoginViewController.h"

#include "im/service/IMService.h"
#include "user/core/CurUserInfo.h"
#include "user/db/SysDbDao.h"

#include "uikit/UIButton.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"

#include "testsupport/FakeServices.h"
#include "testsupport/Wait.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

const QString kSeededStudentAccount = QStringLiteral("zhanglei1");
const QString kSeededStudentPassword = QStringLiteral("tv100001");
constexpr quint64 kSeededStudentUid = 100001;
constexpr auto kPatience = 30s;

class ApplicationEndToEndTest : public BackendTest {
protected:
    testsupport::FakeServices m_services;
};

TEST_F(ApplicationEndToEndTest, AStudentLogsInOnTheLoginScreenReachesTheMainTabsAndTheIMLinkComesOnline)
{
    makeProcessWideObjects();
    ZqVexoUAppDelegate delegate;
    ASSERT_TRUE(delegate.didFinishLaunching());
    UIScreen::mainScreen()->displayWidget()->show();
    auto* front = dynamic_cast<UINavigationController*>(delegate.getCurrentWindow()->rootViewController());
    ASSERT_NE(front, nullptr);
    auto* login = dynamic_cast<SchoolLoginViewController*>(front->topViewController());
    ASSERT_NE(login, nullptr) << "the front screen is the login screen";

    uikittest::typeInto(login->tfName(), kSeededStudentAccount);
    uikittest::typeInto(login->tfPwd(), kSeededStudentPassword);
    // The centre session that typing started is open before the finger lifts off the button.
    ASSERT_TRUE(testsupport::waitUntil([&] { return login->agentForVexoSCLogin()->isLoginInit(); }, kPatience));
    uikittest::tapView(login->btnLogin());

    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return dynamic_cast<MainTabViewController*>(front->presentedViewController()) != nullptr; }, kPatience))
        << "the main tabs cover the login screen";
    auto* tabs = static_cast<MainTabViewController*>(front->presentedViewController());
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

    QImage picture;
    ASSERT_TRUE(testsupport::waitUntil([&] { return !(picture = uikittest::saveGalleryImage(QStringLiteral("main_tabs.png"))).isNull(); }, kPatience));
    EXPECT_EQ(picture.size(), QSize(640, 1136));

    // Logout: the tab bar goes, the login screen is back and usable, the link goes down.
    InterfaceFactory::factory().interfaceFor<LoginKivInterfaceInstance>(InterfaceFactory::kLoginKivInterface)
        ->logoutWithWaitBackgroundTaskComplete(true, false);
    ASSERT_TRUE(testsupport::waitUntil([&] { return front->presentedViewController() == nullptr; }, kPatience));
    EXPECT_FALSE(MainTabViewController::hasInstance());
    EXPECT_TRUE(testsupport::waitUntil([&] { return im->status() == im::IMService::Offline && !im->isConnected(); }, kPatience));
    EXPECT_TRUE(login->btnLogin()->isEnabled());
    delegate.applicationWillTerminate();
}

} // namespace
