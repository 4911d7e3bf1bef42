#include "MarketStage.h"

#include "platform/Bundle.h"
#include "uikit/UIImage.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIWindow.h"

void MarketStage::SetUp()
{
    UIKitTest::SetUp();
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
    UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
    ProgressHUDExt::registerInstance(toasts);
}

void MarketStage::TearDown()
{
    window->setRootViewController(nullptr);
    ProgressHUDExt::registerInstance(nullptr);
    UIKitTest::TearDown();
}

UINavigationController* MarketStage::show(UIViewController* screen)
{
    auto* navigation = new UINavigationController(screen);
    navigation->setNavigationBarHidden(true, false);
    window->setRootViewController(navigation);
    settle();
    return navigation;
}
