#include "chat/controller/MessageContainerViewController.h"

#include "ui_framework/controller/CustomTabViewControllerDelegate.h"

#include "platform/Bundle.h"

void MessageContainerViewController::initNavigationHeader()
{
    ZqBaseViewController::initNavigationHeader();
    navigationHeader()->setupTitle(platform::localizedString(QStringLiteral("RecentListView_lb_Title_Normal")));
}

void MessageContainerViewController::viewDidAppear(bool animated)
{
    ZqBaseViewController::viewDidAppear(animated);
    tellTabBarControllerViewControllerWillApappear(this);
}

void MessageContainerViewController::viewWillDisappear(bool animated)
{
    tellTabBarControllerViewControllerWillDispAppear(this);
    ZqBaseViewController::viewWillDisappear(animated);
}
