#include "personal_home/controller/MineViewController.h"

#include "personal_home/AppCenterScreen.h"
#include "personal_home/MineTaskArea.h"
#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "personal_home/SettingsScreen.h"

#include "user/core/CurUserInfo.h"
#include "user/view/AvatarWithUid.h"
#include "user/view/UILabel_UserInterface.h"

#include "shell/core/InterfaceFactory.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/controller/CustomTabViewControllerDelegate.h"
#include "ui_framework/view/CircleAvatarView.h"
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
    initUserHeader();
    constexpr qreal kEntryGap = 15;
    qreal top = m_userHeader->frame().bottom() + kEntryGap;
    if ((m_taskArea = MineTaskArea::current()->createTaskArea(this, view()->bounds().width()))) {
        m_taskArea->setFrame(QRectF(QPointF(0, top), m_taskArea->frame().size()));
        m_taskArea->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth);
        view()->addSubview(m_taskArea);
        top = m_taskArea->frame().bottom() + kEntryGap;
    }
    if (!AppCenterScreen::current()->hasAppList())
        return;
    constexpr qreal kEntryHeight = 44;
    m_appCenterEntry = UIButton::buttonWithType(UIButtonType::Custom);
    m_appCenterEntry->setFrame(QRectF(0, top, view()->bounds().width(), kEntryHeight));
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

void MineViewController::initUserHeader()
{
    constexpr qreal kAvatarSize = 80;
    const qreal width = view()->bounds().width();
    const std::uint64_t uid = CurUserInfo::instance().qwUid();
    m_userHeader = UIButton::buttonWithType(UIButtonType::Custom);
    m_userHeader->setFrame(QRectF(0, gNavigationHeaderHeight, width, kHeaderHeight));
    m_userHeader->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth);
    m_userHeader->setBackgroundColor(Qt::white);
    m_userHeader->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { openOwnHome(); });
    view()->addSubview(m_userHeader);

    m_avatarView = new CircleAvatarView(QRectF((width - kAvatarSize) / 2, (kHeaderHeight - kAvatarSize) / 2 - 20,
                                               kAvatarSize, kAvatarSize));
    m_avatarView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleLeftMargin | UIViewAutoresizingFlag::FlexibleRightMargin);
    m_avatarView->setUserInteractionEnabled(false); // the header takes the tap
    m_userHeader->addSubview(m_avatarView);
    setAvatarWithUid(m_avatarView, uid);
    m_observers.addObserverExt(PersonalHomeInterfaceInstance::kLoginUserAvatarUpdatedNotification,
                               [this](const platform::Notification&) {
                                   setAvatarWithUid(m_avatarView, CurUserInfo::instance().qwUid());
                               });

    m_nameLabel = new UILabel(QRectF(15, m_avatarView->frame().bottom() + 12, width - 30, 24));
    m_nameLabel->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth);
    m_nameLabel->setUserInteractionEnabled(false);
    m_nameLabel->setFont(UIFont::boldSystemFontOfSize(18));
    m_nameLabel->setTextColor(QColor(51, 51, 51));
    m_nameLabel->setBackgroundColor(Qt::transparent);
    m_nameLabel->setTextAlignment(NSTextAlignment::Center);
    m_userHeader->addSubview(m_nameLabel);
    setTextWithUid(m_nameLabel, uid);
}

void MineViewController::openOwnHome()
{
    const auto homes =
        InterfaceFactory::factory().interfaceFor<PersonalHomeInterfaceInstance>(InterfaceFactory::kPersonalHomeInterface);
    if (!homes)
        return;
    if (UIViewController* own = homes->createYbQXVwCtrlPeopleHome(CurUserInfo::instance().qwUid(), QString()))
        zq_pushViewController(this, own, true);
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
