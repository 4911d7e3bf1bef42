#include "personal_home/controller/MineViewController.h"

#include "personal_home/SettingsScreen.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/controller/CustomTabViewControllerDelegate.h"

#include "uikit/UIImage.h"

#include "platform/Bundle.h"

void MineViewController::initNavigationHeader()
{
    ZqBaseViewController::initNavigationHeader();
    navigationHeader()->setupTitle(platform::localizedString(QStringLiteral("YbQXVwCtrlPeopleAlbum_lb_Title_My")));
    navigationHeader()->setupRightButtonNormalStateImage(UIImage::imageNamed(QStringLiteral("topnav_setting.png")),
                                                         UIImage::imageNamed(QStringLiteral("topnav_setting_highlight.png")));
}

void MineViewController::rightHeaderButtonClick(UIButton* /*button*/)
{
    if (UIViewController* settings = SettingsScreen::current()->createSettingsViewController())
        zq_pushViewController(this, settings, true);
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
