#include "square/controller/LifeSquareContainerViewController.h"

#include "ui_framework/controller/CustomTabViewControllerDelegate.h"

#include "platform/Bundle.h"

void LifeSquareContainerViewController::initNavigationHeader()
{
    ZqBaseViewController::initNavigationHeader();
    navigationHeader()->setupTitle(platform::localizedString(QStringLiteral("Square_lb_Title_Normal")));
}

void LifeSquareContainerViewController::viewDidAppear(bool animated)
{
    ZqBaseViewController::viewDidAppear(animated);
    tellTabBarControllerViewControllerWillApappear(this);
}

void LifeSquareContainerViewController::viewWillDisappear(bool animated)
{
    tellTabBarControllerViewControllerWillDispAppear(this);
    ZqBaseViewController::viewWillDisappear(animated);
}
