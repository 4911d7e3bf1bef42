#include "login/LoginKivInterfaceInstance.h"

#include "login/controller/SchoolLoginViewController.h"

#include "uikit/UINavigationController.h"
#include "uikit/UIWindow.h"

#include "platform/Log.h"

#include <QPointer>

bool LoginKivInterfaceInstance::openFrontViewController(UIWindow& window)
{
    const bool firstStart = firstTimeBoot();
    markAsAlreadyBootOneTime();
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
    // The welcome pages come with the registration module; until they exist the first start
    // shows the login screen as every later one does.
    return frontViewControllerForLogin();
}

LoginKivInterfaceInstance::LoginScreenAction LoginKivInterfaceInstance::action_LoginGoToVerify()
{
    return [](SchoolLoginViewController* screen) {
        // Identity verification comes with the registration module; until it exists the login
        // screen starts again without automatic login, as the verification's way back does.
        QPointer<SchoolLoginViewController> login(screen);
        screen->stopWork();
        LOG_INFO("identity verification is not available; the login screen starts again");
        if (login)
            login->startWork(false);
    };
}
