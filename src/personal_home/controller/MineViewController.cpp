#include "personal_home/controller/MineViewController.h"

#include "ui_framework/controller/CustomTabViewControllerDelegate.h"

#include "platform/Bundle.h"

void MineViewController::initNavigationHeader()
{
    ZqBaseViewController::initNavigationHeader();
    navigationHeader()->setupTitle(platform::localizedString(QStringLiteral("YbQXVwCtrlPeopleAlbum_lb_Title_My")));
}

void MineViewController::viewDidAppear(bool animated)
{
    ZqBaseViewController::viewDidAppear(animated);
    tellTabBarControllerViewControllerWillApappear(this);
}

void MineViewController::viewWillDisappear(bool animated)
{
    tellTabBarControllerViewControllerWillDispAppear(this);
    ZqBaseViewController::viewWillDisappear(animated);
}
