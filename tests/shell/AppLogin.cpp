#include "AppLogin.h"

#include "UIKitTestSupport.h"

#include "shell/ProcessWideObjects.h"

#include "login/LoginKivInterfaceInstance.h"
#include "login/agent/YbVexoSecurityCenterLoginAgent.h"
#include "register/register_kiv/viewcontroller/BindMobileToZeltViewController.h"
#include "shell/core/InterfaceFactory.h"

#include "uikit/UIButton.h"
#include "uikit/UIScreen.h"
#include "uikit/UITextField.h"

#include "im/service/IMService.h"
#include "im/service/handler/LoginNet.h"

#include "testsupport/Wait.h"

#include "platform/DispatchQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/VirtualClock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace shelltest {

using namespace std::chrono_literals;

namespace {
constexpr auto kPatience = 30s;
}

bool passWelcomePages(UINavigationController* front)
{
    // The pages go over the login screen once it is in the window.
    if (!testsupport::waitUntil([&] { return front->presentedViewController() != nullptr; }, 2s))
        return true;
    // A test on a virtual clock moves it along, so the swiped pages come to rest.
    const auto virtualClock = std::dynamic_pointer_cast<platform::VirtualClock>(platform::Clock::sharedPtr());
    const auto gone = [&] { return front->presentedViewController() == nullptr; };
    const QRectF screen = UIScreen::mainScreen()->bounds();
    const double y = screen.height() / 2;
    for (int swipe = 0; swipe < 3 && !gone(); ++swipe) {
        uikittest::drag(QPointF(screen.width() - 20, y), QPointF(20, y));
        if (virtualClock)
            testsupport::waitAdvancing([&](std::chrono::milliseconds step) { virtualClock->advance(step); }, gone, 2s);
        else
            testsupport::waitUntil(gone, 2s);
    }
    return gone();
}

FrontScreens launchToLogin(ZqVexoUAppDelegate& delegate)
{
    makeProcessWideObjects();
    EXPECT_TRUE(delegate.didFinishLaunching());
    UIScreen::mainScreen()->displayWidget()->show();
    FrontScreens screens;
    screens.front = dynamic_cast<UINavigationController*>(delegate.getCurrentWindow()->rootViewController());
    if (screens.front)
        EXPECT_TRUE(passWelcomePages(screens.front)) << "the first start's welcome pages end on their last page";
    if (screens.front)
        screens.login = dynamic_cast<SchoolLoginViewController*>(screens.front->topViewController());
    EXPECT_NE(screens.login, nullptr) << "the front screen is the login screen";
    if (!screens.login)
        return {};
    return screens;
}

MainTabViewController* logIn(FrontScreens& screens, const QString& account, const QString& password)
{
    if (!screens.front)
        return nullptr;
    screens.login = dynamic_cast<SchoolLoginViewController*>(screens.front->topViewController());
    EXPECT_NE(screens.login, nullptr) << "the login screen is in front";
    if (!screens.login)
        return nullptr;
    SchoolLoginViewController* login = screens.login;
    login->tfName()->setText(QString());
    login->tfPwd()->setText(QString());
    uikittest::typeInto(login->tfName(), account);
    uikittest::typeInto(login->tfPwd(), password);
    // The centre session that typing started is open before the finger lifts off the button.
    EXPECT_TRUE(testsupport::waitUntil([&] { return login->agentForVexoSCLogin()->isLoginInit(); }, kPatience));
    uikittest::tapView(login->btnLogin());
    const auto tabs = [&] { return dynamic_cast<MainTabViewController*>(screens.front->presentedViewController()); };
    // The step comes in a navigation controller of its own, over the login screen.
    const auto bindMobile = [&]() -> BindMobileToZeltViewController* {
        for (UIViewController* presenter : {static_cast<UIViewController*>(screens.front), static_cast<UIViewController*>(login)}) {
            if (auto* wrapper = dynamic_cast<UINavigationController*>(presenter->presentedViewController()))
                return dynamic_cast<BindMobileToZeltViewController*>(wrapper->topViewController());
        }
        return nullptr;
    };
    EXPECT_TRUE(testsupport::waitUntil([&] { return tabs() || bindMobile(); }, kPatience))
        << "the main tabs, or the security mobile's step before them, cover the login screen";
    // A pass account without a security mobile is asked for one first: a person who has none
    // to give goes on with the number empty, which skips the step.
    if (BindMobileToZeltViewController* step = bindMobile()) {
        uikittest::tapView(step->nextButton());
        EXPECT_TRUE(testsupport::waitUntil([&] { return tabs() != nullptr; }, kPatience))
            << "the main tabs follow the skipped step";
    }
    return tabs();
}

void waitUntilTheIMServerAnsweredTheLinksStart(quint64 uid, std::chrono::milliseconds patience)
{
    const auto answers = std::make_shared<std::atomic<int>>(0);
    const platform::ObserverToken pointLists = platform::NotificationCenter::defaultCenter().addObserver(
        QString::number(im::LoginNet::kEventMultiPointList), [answers](const platform::Notification&) { ++*answers; });
    const std::shared_ptr<im::IMService> im = im::IMService::instance();
    im->serviceQueue()->sync([] {});
    const auto ran = std::make_shared<std::atomic<bool>>(false);
    platform::DispatchQueue::main()->async([ran] { *ran = true; });
    ASSERT_TRUE(testsupport::waitUntil([ran] { return ran->load(); }));
    im->serviceQueue()->sync([] {});
    im::LoginNet::instance()->IMS_getMultiPointList({uid});
    ASSERT_TRUE(testsupport::waitUntil([answers] { return answers->load() > 0; }, patience))
        << "the IM server answers the point list";
}

bool logOut(FrontScreens& screens, std::chrono::milliseconds patience)
{
    InterfaceFactory::factory().interfaceFor<LoginKivInterfaceInstance>(InterfaceFactory::kLoginKivInterface)
        ->logoutWithWaitBackgroundTaskComplete(true, false);
    const auto gone = [&] { return screens.front->presentedViewController() == nullptr; };
    // The logout's waits for outstanding work and the main tabs' dismissal run on the shared
    // clock: a test on a virtual clock moves it along, or they never end.
    if (const auto virtualClock = std::dynamic_pointer_cast<platform::VirtualClock>(platform::Clock::sharedPtr()))
        return testsupport::waitAdvancing([&](std::chrono::milliseconds step) { virtualClock->advance(step); }, gone,
                                          patience);
    return testsupport::waitUntil(gone, patience);
}

void shutDown(FrontScreens& screens, std::unique_ptr<ZqVexoUAppDelegate>& delegate, std::chrono::milliseconds patience)
{
    // A logout that never ends would otherwise pass unseen, the case only the patience slower.
    if (screens.front && screens.front->presentedViewController())
        EXPECT_TRUE(logOut(screens, patience)) << "the logout takes the main tabs away";
    if (delegate)
        delegate->applicationWillTerminate();
    delegate.reset();
}

} // namespace shelltest
