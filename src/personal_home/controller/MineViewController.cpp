#include "personal_home/controller/MineViewController.h"

#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "personal_home/SettingsScreen.h"

#include "user/core/CurUserInfo.h"
#include "user/view/AvatarWithUid.h"
#include "user/view/UILabel_UserInterface.h"

#include "shell/core/InterfaceFactory.h"

#include "foundation/category/CommonMethods.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/controller/CustomTabViewControllerDelegate.h"
#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/pull_refresh/TovanePullToRefreshView.h"
#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"
#include "ui_framework/view/CircleAvatarView.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"

#include "platform/Bundle.h"

#include <QPointer>

MineViewController::MineViewController() = default;

MineViewController::~MineViewController() = default;

void MineViewController::initNavigationHeader()
{
    ZqBasePullRefreshTableViewController::initNavigationHeader();
    navigationHeader()->setupTitle(platform::localizedString(QStringLiteral("YbQXVwCtrlPeopleAlbum_lb_Title_My")));
    navigationHeader()->setupRightButtonNormalStateImage(UIImage::imageNamed(QStringLiteral("topnav_setting.png")),
                                                         UIImage::imageNamed(QStringLiteral("topnav_setting_highlight.png")));
}

void MineViewController::initContentView()
{
    ZqBasePullRefreshTableViewController::initContentView();
    const auto tasks = MineTaskArea::current();
    setCellHandler(tasks->createCellHandler(this));
    m_loader = tasks->createLoader();
    initUserHeader();
    initEntries();
    addRefreshHeaderView();
    auto* circle = TovanePullToRefreshView::create(TovanePullToRefreshView::TypeCircle);
    circle->setBackgroundColor(Qt::transparent);
    zq_refreshControl(contentTableView())->setContainView(circle);
}

void MineViewController::initUserHeader()
{
    constexpr qreal kAvatarSize = 80;
    const qreal width = contentTableView()->bounds().width();
    const std::uint64_t uid = CurUserInfo::instance().qwUid();
    m_userHeader = UIButton::buttonWithType(UIButtonType::Custom);
    m_userHeader->setFrame(QRectF(0, 0, width, kHeaderHeight));
    m_userHeader->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth);
    m_userHeader->setBackgroundColor(Qt::white);
    m_userHeader->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { openOwnHome(); });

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
    contentTableView()->setTableHeaderView(m_userHeader);
}

void MineViewController::viewWillAppear(bool animated)
{
    ZqBasePullRefreshTableViewController::viewWillAppear(animated);
    if (CommonMethods::isNetworkAvaible(false))
        loadMyTaskInfo(Asker::Appearance);
}

void MineViewController::loadData()
{
    loadMyTaskInfo(Asker::Pull);
}

void MineViewController::loadMyTaskInfo(Asker asker)
{
    if (!m_loader) {
        if (asker == Asker::Pull)
            zq_endRefreshing(contentTableView());
        return;
    }
    QPointer<MineViewController> self(this);
    m_loader->getMyTaskInfo(
        [self, asker](const QVariant& record) {
            if (!self)
                return;
            self->m_myTaskInfo = record;
            self->contentTableView()->reloadData();
            if (asker == Asker::Pull)
                zq_endRefreshing(self->contentTableView());
        },
        // A failure keeps the record shown; only the pull's failure is told.
        [self, asker](const QString& message) {
            if (!self || asker != Asker::Pull)
                return;
            zq_endRefreshing(self->contentTableView());
            ProgressHUDEx::instance().showMsg(message, false, kErrorTextSeconds);
        });
}

int MineViewController::numberOfRowsInSection(UITableView* /*tableView*/, int /*section*/)
{
    return cellHandler() ? 1 : 0;
}

UITableViewCell* MineViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    return cellHandler()->cellForRowAtIndexPath(tableView, indexPath, m_myTaskInfo);
}

qreal MineViewController::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    return cellHandler() ? cellHandler()->heightForRowAtIndexPath(tableView, indexPath, m_myTaskInfo) : 0;
}

void MineViewController::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (cellHandler())
        cellHandler()->didSelectRowAtIndexPath(tableView, indexPath, m_myTaskInfo);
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

void MineViewController::rightHeaderButtonClick(UIButton* /*button*/)
{
    if (UIViewController* settings = SettingsScreen::current()->createSettingsViewController())
        zq_pushViewController(this, settings, true);
}

void MineViewController::viewDidAppear(bool animated)
{
    ZqBasePullRefreshTableViewController::viewDidAppear(animated);
    tellTabBarControllerViewControllerWillApappear(this);
}

void MineViewController::viewWillDisappear(bool animated)
{
    tellTabBarControllerViewControllerWillDispAppear(this);
    ZqBasePullRefreshTableViewController::viewWillDisappear(animated);
}
