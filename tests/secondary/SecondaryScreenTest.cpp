#include "SecondaryScreenTest.h"

#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/hud/ProgressHUDEx.h"

#include "uikit/UIApplication.h"
#include "uikit/UIImage.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIWindow.h"

#include "platform/Clock.h"
#include "platform/Reachability.h"

#include "testsupport/Wait.h"
#include "uikittest/UIKitTestSupport.h"

#include <QCoreApplication>

void SecondaryScreenTest::SetUp()
{
    FeedbackBackendTest::SetUp();
    platform::Clock::setShared(clock);
    services.reachability->setStatus(platform::NetworkStatus::ReachableViaWiFi);
    UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
    window = std::make_unique<UIWindow>();
    window->makeKeyAndVisible();
    navigation = new UINavigationController(new UIViewController);
    navigation->setNavigationBarHidden(true);
    window->setRootViewController(navigation);
    QCoreApplication::processEvents();
}

void SecondaryScreenTest::TearDown()
{
    window.reset();
    QCoreApplication::processEvents();
    UIImage::setSearchPaths({});
    platform::Clock::setShared(nullptr);
    FeedbackBackendTest::TearDown();
}

void SecondaryScreenTest::push(UIViewController* screen)
{
    navigation->pushViewController(screen, false);
    advance(std::chrono::milliseconds(100));
}

bool SecondaryScreenTest::waitFor(const std::function<bool()>& condition)
{
    return testsupport::waitAdvancing([this](std::chrono::milliseconds step) { advance(step); }, condition,
                                      testsupport::kBackendPatience);
}

void SecondaryScreenTest::advance(std::chrono::milliseconds duration)
{
    const std::chrono::milliseconds frame(16);
    for (std::chrono::milliseconds done(0); done < duration; done += frame)
        clock->advance(std::min(frame, duration - done));
}

QStringList SecondaryScreenTest::shownToasts()
{
    QStringList texts;
    for (UIWindow* shown : UIApplication::sharedApplication()->windows())
        for (const NotifyHUD* toast : uikittest::subviewsOfType<NotifyHUD>(shown))
            texts.append(toast->text());
    return texts;
}

QString SecondaryScreenTest::shownMessage()
{
    HUDPanelView* hud = ProgressHUDEx::findHud();
    return hud && hud->isShowing() ? hud->labelText() : QString();
}
