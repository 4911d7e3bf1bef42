#include "login/LoginKivInterfaceInstance.h"

#include "login/controller/SchoolLoginViewController.h"
#include "login/session/LoginFirstRunSteps.h"

#include "ui_framework/category/UIViewController_Navigation.h"

#include "uikit/UINavigationController.h"
#include "uikit/UIWindow.h"

#include "platform/DispatchQueue.h"
#include "platform/FirstFrame.h"
#include "platform/Log.h"

#include <QPointer>

namespace {

// Pops the identity check unless it has left its stack already (its back button pops it itself
// before it reports).
void popCheckScreen(UIViewController* check, bool animated)
{
    UINavigationController* navigation = check ? check->navigationController() : nullptr;
    if (navigation && navigation->topViewController() == check)
        zq_popViewControllerAnimated(check, animated);
}

} // namespace

bool LoginKivInterfaceInstance::openFrontViewController(UIWindow& window)
{
    const bool firstStart = firstTimeBoot();
    // Only a later start reads the flag: its write, with its sync to disk, waits for the frame.
    if (firstStart)
        platform::afterFirstFrame([] { markAsAlreadyBootOneTime(); });
    SchoolLoginViewController* front = firstStart ? frontViewControllerForWelcome() : frontViewControllerForLogin();
    auto* navigation = new UINavigationController(front);
    navigation->setNavigationBarHidden(true);
    window.setRootViewController(navigation);
    return firstStart;
}

SchoolLoginViewController* LoginKivInterfaceInstance::frontViewControllerForLogin()
{
    auto* screen = ZqBaseViewController::create<SchoolLoginViewController>(false, true, [](SchoolLoginViewController* loaded) {
        loaded->startWork(true);
    });
    screen->setGoBack([](SchoolLoginViewController*) {});
    screen->setGoVerify(action_LoginGoToVerify());
    return screen;
}

SchoolLoginViewController* LoginKivInterfaceInstance::frontViewControllerForWelcome()
{
    auto* screen = ZqBaseViewController::create<SchoolLoginViewController>(false, true, [](SchoolLoginViewController* loaded) {
        QPointer<SchoolLoginViewController> login(loaded);
        UIViewController* welcome = viewControllerForWelcomeWithGoVerify([login](UIViewController* pages) {
            dismissViewControllerAnimatedEx(pages, false, [login] {
                if (!login)
                    return;
                login->setPicturesAwaitUncover(false);
                login->startWork(true);
            });
        });
        if (!welcome) {
            loaded->setPicturesAwaitUncover(false);
            loaded->startWork(true);
            return;
        }
        // The login screen's view is complete but not yet in the window: the pages go over it
        // once the window shows it.
        QPointer<UIViewController> pages(welcome);
        platform::DispatchQueue::main()->async([login, pages] {
            if (login && pages) {
                presentViewControllerEx(login, pages, false);
                return;
            }
            delete pages.data();
            if (login)
                login->setPicturesAwaitUncover(false);
        });
    });
    // Covered by the pages from the first frame on, the screen decodes its pictures when they go.
    screen->setPicturesAwaitUncover(true);
    screen->setGoBack([](SchoolLoginViewController*) {});
    screen->setGoVerify(action_LoginGoToVerify());
    return screen;
}

UIViewController* LoginKivInterfaceInstance::viewControllerForWelcomeWithGoVerify(
    const std::function<void(UIViewController*)>& goVerify)
{
    return LoginFirstRunSteps::viewControllerForWelcomeWithGoVerify(goVerify);
}

LoginKivInterfaceInstance::LoginScreenAction LoginKivInterfaceInstance::action_LoginGoToVerify()
{
    return [](SchoolLoginViewController* screen) {
        QPointer<SchoolLoginViewController> login(screen);
        screen->stopWork();
        UIViewController* check = LoginFirstRunSteps::viewControllerForAutoVerifyPersonIdentify(
            [login](UIViewController* check) {
                popCheckScreen(check, false);
                if (login)
                    login->startWork(false);
            },
            [login](UIViewController* check, const QString& name) {
                popCheckScreen(check, true);
                if (!login)
                    return;
                login->startWorkWithLoginName(name);
                login->setGoVerify(action_LoginGoToVerify());
            },
            [login](UIViewController* check, const QVariantMap& result) {
                popCheckScreen(check, false);
                if (!login)
                    return;
                login->startWorkWithIdentifyBindResult(result);
                login->setGoVerify(action_LoginGoToVerify());
            });
        if (!check) {
            // Without the registration module the login screen starts again without automatic
            // login, as the check's way back does.
            LOG_INFO("identity verification is not available; the login screen starts again");
            if (login)
                login->startWork(false);
            return;
        }
        zq_pushViewController(screen, check, true);
    };
}
