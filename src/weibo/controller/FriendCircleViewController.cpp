#include "weibo/controller/FriendCircleViewController.h"

#include "ui_framework/controller/CustomTabViewControllerDelegate.h"

#include "platform/Bundle.h"

void FriendCircleViewController::initNavigationHeader()
{
    ZqBaseViewController::initNavigationHeader();
    navigationHeader()->setupTitle(platform::localizedString(QStringLiteral("YbQXVwCtrlMain_lb_bottom_friendCircle")));
}

void FriendCircleViewController::viewDidAppear(bool animated)
{
    ZqBaseViewController::viewDidAppear(animated);
    tellTabBarControllerViewControllerWillApappear(this);
}

void FriendCircleViewController::viewWillDisappear(bool animated)
{
    tellTabBarControllerViewControllerWillDispAppear(this);
    ZqBaseViewController::viewWillDisappear(animated);
}
