#include "HomeScreenEnvironment.h"

#include "personal_home/PersonalHomeInterfaceInstance.h"

#include "testsupport/Wait.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "shell/core/InterfaceFactory.h"

#include "uikit/UIImage.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIWindow.h"

#include <QCoreApplication>

HomeScreenEnvironment::HomeScreenEnvironment()
    : UserStoreEnvironment(kZhangLei, &PersonalHomeInterfaceInstance::registerInterface,
                           InterfaceFactory::kPersonalHomeInterface)
{
}

void HomeScreenEnvironment::SetUp()
{
    platform::Clock::setShared(clock);
    services.reachability->setStatus(platform::NetworkStatus::ReachableViaWiFi);
    UserStoreEnvironment::SetUp();
    ASSERT_TRUE(setUpDatabases());
    UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
    window = std::make_unique<UIWindow>();
    window->makeKeyAndVisible();
    host = new UIViewController;
    navigation = new UINavigationController(host);
    navigation->setNavigationBarHidden(true);
    window->setRootViewController(navigation);
    QCoreApplication::processEvents();
}

void HomeScreenEnvironment::TearDown()
{
    window.reset();
    testsupport::waitUntil([] { return pendingDispatchCount() == 0; });
    QCoreApplication::processEvents();
    UIImage::setSearchPaths({});
    UserStoreEnvironment::TearDown();
    platform::Clock::setShared(nullptr);
}

void HomeScreenEnvironment::push(UIViewController* screen)
{
    navigation->pushViewController(screen, false);
    settle();
}

UIViewController* HomeScreenEnvironment::topScreen() const
{
    return navigation->topViewController();
}

void HomeScreenEnvironment::settle()
{
    EXPECT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }));
    QCoreApplication::processEvents();
    advance(std::chrono::milliseconds(600));
    QCoreApplication::processEvents();
}

void HomeScreenEnvironment::advance(std::chrono::milliseconds duration)
{
    const std::chrono::milliseconds step(16);
    for (std::chrono::milliseconds done(0); done < duration; done += step)
        clock->advance(std::min(step, duration - done));
}
