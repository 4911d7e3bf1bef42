#include "personal_home/controller/MineViewController.h"

#include "personal_home/AppCenterScreen.h"
#include "personal_home/SettingsScreen.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/controller/CustomTabViewControllerDelegate.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

#include "uikit/UIImage.h"

#include "platform/Bundle.h"

void MineViewController::initNavigationHeader()
{
    ZqBaseViewController::initNavigationHeader();
    navigationHeader()->setupTitle(platform::localizedString(QStringLiteral("YbQXVwCtrlPeopleAlbum_lb_Title_My")));
    navigationHeader()->setupRightButtonNormalStateImage(UIImage::imageNamed(QStringLiteral("topnav_setting.png")),
                                                         UIImage::imageNamed(QStringLiteral("topnav_setting_highlight.png")));
}

void MineViewController::initContentView()
{
    ZqBaseViewController::initContentView();
    if (!AppCenterScreen::current()->hasAppList())
        return;
    constexpr qreal kEntryGap = 15;
    constexpr qreal kEntryHeight = 44;
    m_appCenterEntry = UIButton::buttonWithType(UIButtonType::Custom);
    m_appCenterEntry->setFrame(QRectF(0, gNavigationHeaderHeight + kEntryGap, view()->bounds().width(), kEntryHeight));
    m_appCenterEntry->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth);
    m_appCenterEntry->setBackgroundColor(Qt::white);
    m_appCenterEntry->setContentHorizontalAlignment(UIControlContentHorizontalAlignment::Left);
    m_appCenterEntry->setTitleEdgeInsets(UIEdgeInsets{0, 15, 0, 0});
    m_appCenterEntry->setTitle(platform::localizedString(QStringLiteral("AppListViewController_lb_title")),
                               UIControlStateFlag::Normal);
    m_appCenterEntry->setTitleColor(Qt::black, UIControlStateFlag::Normal);
    m_appCenterEntry->titleLabel()->setFont(UIFont::systemFontOfSize(16));
    m_appCenterEntry->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { openAppList(); });
    view()->addSubview(m_appCenterEntry);
}

void MineViewController::openAppList()
{
    if (UIViewController* list = AppCenterScreen::current()->createAppListController())
        zq_pushViewController(this, list, true);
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
