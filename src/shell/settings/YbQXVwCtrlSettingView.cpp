#include "shell/settings/YbQXVwCtrlSettingView.h"

#include "shell/AppearanceManager.h"
#include "shell/CheckUpdate.h"
#include "shell/core/InterfaceFactory.h"
#include "shell/settings/GeneralSettingViewController.h"
#include "shell/settings/ShellScreenRules.h"
#include "shell/settings/YbQXAboutViewController.h"
#include "shell/settings/YbQXVersionHistoryViewController.h"

#include "login/LoginKivInterfaceInstance.h"
#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "user/core/CurUserInfo.h"
#include "user/core/UserInterface.h"
#include "user/view/UILabel_UserInterface.h"

#include "foundation/category/BundleExt.h"
#include "foundation/category/OtherUnit.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/controller/CustomTabViewControllerDelegate.h"
#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/view/LayoutMetrics.h"
#include "ui_framework/view/SettingCell.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "platform/Format.h"
#include "platform/Log.h"

namespace {

const QString kSettingRowIdentifier = QStringLiteral("SettingCell");

} // namespace

YbQXVwCtrlSettingView::YbQXVwCtrlSettingView()
{
    // Posted on any thread; the screen reacts on the main queue, and not once it is gone (the
    // token goes with the screen, and the queued block checks the pointer there).
    m_forceLogoutToken = platform::NotificationCenter::defaultCenter().addObserver(
        LoginKivInterfaceInstance::kForceLogoutNotification,
        [self = QPointer<YbQXVwCtrlSettingView>(this)](const platform::Notification&) {
            dispatch_async_counted(platform::DispatchQueue::main(), [self] {
                if (self)
                    self->onForceLogout();
            });
        });
}

YbQXVwCtrlSettingView::~YbQXVwCtrlSettingView()
{
    // A sheet still up must not answer a screen that is gone.
    if (m_logoutSheet)
        m_logoutSheet->setDelegate(nullptr);
}

bool YbQXVwCtrlSettingView::hasNewerRelease(std::int64_t storedVersion, std::int64_t runningVersion)
{
    return CheckUpdate::widenedVersion(storedVersion) > CheckUpdate::widenedVersion(runningVersion);
}

QString YbQXVwCtrlSettingView::updateRowVersionText(const QString& shortVersion, const QString& build)
{
    return platform::format(u"v%@ %@", shortVersion, shell_screen_rules::displayBuildNumber(build));
}

void YbQXVwCtrlSettingView::setSettingCell()
{
    m_arrTag = {{kPeopleHome, kGeneral}, {kUpdate, kAbout, kVersion}};
}

QString YbQXVwCtrlSettingView::makeTitleWithTag(int tag)
{
    switch (tag) {
    case kPeopleHome:
        return zq_fileConfigWeiboEnable(ZqBaseFileConfigManager::shareManager().weiboApiAttributes())
            ? platform::localizedString(QStringLiteral("YbQXVwCtrlSettingView_cell_title_PeopleHome_Default"))
            : platform::localizedString(QStringLiteral("YbQXVwCtrlSettingView_cell_title_PeopleHome_Information"));
    case kGeneral: return platform::localizedString(QStringLiteral("YbQXVwCtrlSettingView_cell_title_General"));
    case kUpdate: return platform::localizedString(QStringLiteral("YbQXVwCtrlSettingView_cell_title_Update"));
    case kAbout: return platform::localizedString(QStringLiteral("YbQXVwCtrlSettingView_cell_title_About"));
    case kVersion: return platform::localizedString(QStringLiteral("YbQXVwCtrlSettingView_cell_title_Version"));
    default: return {};
    }
}

void YbQXVwCtrlSettingView::loadView()
{
    UIView* root = shell_screen_rules::makeStretchingRootView();
    root->setBackgroundColor(QColor(237, 237, 237));
    setView(root);
}

void YbQXVwCtrlSettingView::initNavigationHeader()
{
    SettingsTableViewController::initNavigationHeader();
    shell_screen_rules::setupTitleWithBackButton(
        navigationHeader(), platform::localizedString(QStringLiteral("YbQXVwCtrlMain_lb_bottom_setting")));
}

void YbQXVwCtrlSettingView::viewDidLoad()
{
    setSettingCell();
    SettingsTableViewController::viewDidLoad();
    view()->setBackgroundColor(QColor(237, 237, 237));

    auto* footer = new UIView(QRectF(0, 0, tableView()->bounds().width(), 54));
    m_logoutButton = new UIButton(UIButtonType::Custom, QRectF(15, 5, footer->bounds().width() - 30, 44));
    m_logoutButton->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth);
    m_logoutButton->setBackgroundImage(AppearanceManager::imageNamed(QStringLiteral("buttonDelete2.png")),
                                       UIControlStateFlag::Normal);
    m_logoutButton->setTitle(platform::localizedString(QStringLiteral("YbQXVwCtrlSettingView_cell_title_LoginOut")),
                             UIControlStateFlag::Normal);
    m_logoutButton->setTitleColor(Qt::white, UIControlStateFlag::Normal);
    m_logoutButton->addTarget(this, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { loginOut(); });
    footer->addSubview(m_logoutButton);
    tableView()->setTableFooterView(footer);
    tableView()->setSeparatorInset(UIEdgeInsets{0, 20, 0, 0});
    requestCurrentUserInfo();
}

void YbQXVwCtrlSettingView::requestCurrentUserInfo()
{
    const std::uint64_t uid = CurUserInfo::instance().qwUid();
    dispatch_async_counted(platform::DispatchQueue::global(), [self = QPointer<YbQXVwCtrlSettingView>(this), uid] {
        const std::shared_ptr<UserInterface> users = UserInterface::singleton();
        const DetailUserInfoPtr profile = users ? users->userInfoSyncWithUid(uid, nullptr) : nullptr;
        if (!profile)
            return;
        dispatch_async_counted(platform::DispatchQueue::main(), [self, profile] {
            if (!self)
                return;
            CurUserInfo& user = CurUserInfo::instance();
            user.setDwAllowInvite(static_cast<std::uint32_t>(profile->dwAllowInvite));
            user.setDetailUserInfo(profile);
            user.setQwWemUid(profile->qwWemUid);
            if (user.isJobNumber())
                user.setStrAccount(profile->strWemAccount);
            self->setSettingCell();
            if (self->tableView())
                self->tableView()->reloadData();
        });
    });
}

void YbQXVwCtrlSettingView::viewDidAppear(bool animated)
{
    SettingsTableViewController::viewDidAppear(animated);
    tellTabBarControllerViewControllerWillApappear(this);
}

void YbQXVwCtrlSettingView::viewWillDisappear(bool animated)
{
    tellTabBarControllerViewControllerWillDispAppear(this);
    SettingsTableViewController::viewWillDisappear(animated);
}

void YbQXVwCtrlSettingView::viewDidDisappear(bool animated)
{
    SettingsTableViewController::viewDidDisappear(animated);
    if (isBeingDismissed() || isMovingFromParentViewController())
        releaseTableView();
}

int YbQXVwCtrlSettingView::numberOfSectionsInTableView(UITableView*)
{
    return static_cast<int>(m_arrTag.size());
}

int YbQXVwCtrlSettingView::numberOfRowsInSection(UITableView*, int section)
{
    return static_cast<int>(m_arrTag.value(section).size());
}

QString YbQXVwCtrlSettingView::titleForHeaderInSection(UITableView*, int section)
{
    switch (section) {
    case 0: return platform::localizedString(QStringLiteral("YbQXVwCtrlSettingView_section_title_AppSet"));
    case 1: return platform::localizedString(QStringLiteral("YbQXVwCtrlSettingView_section_title_More"));
    default: return {};
    }
}

UITableViewCell* YbQXVwCtrlSettingView::cellForRowAtIndexPath(UITableView*, const NSIndexPath& indexPath)
{
    const int tag = m_arrTag.value(indexPath.section()).value(indexPath.row());
    // Few rows, each different: a new row every time.
    auto* cell = new SettingCell(UITableViewCellStyle::Default, kSettingRowIdentifier);
    cell->setSelectionStyle(UITableViewCellSelectionStyle::Gray);
    cell->setCellStyle(SettingCellStyleImageTitleAndRightText);
    cell->setCellAccessoryType(SettingCellAccessoryFoldArrow);
    cell->lbCellTitle()->setText(makeTitleWithTag(tag));
    cell->ivCellImage()->setImage(UIImage());
    if (tag == kUpdate) {
        if (hasNewerRelease(CheckUpdate::readNewVersion(), OtherUnit::getLocAppVersionInt()))
            addNewVersionMark(cell->settingContentView());
        cell->lbCellRight()->setFont(UIFont::systemFontOfSize(12));
        cell->lbCellRight()->setTextColor(QColor(4, 57, 122));
        cell->lbCellRight()->setText(updateRowVersionText(shortVersionString(), versionString()));
    } else if (tag == kPeopleHome) {
        const DetailUserInfoPtr profile = CurUserInfo::instance().detailUserInfo();
        const QString name = profile ? profile->strUserName : QString();
        if (name.isEmpty())
            setTextWithUid(cell->lbCellRight(), CurUserInfo::instance().qwUid());
        else
            cell->lbCellRight()->setText(name);
    }
    return cell;
}

void YbQXVwCtrlSettingView::addNewVersionMark(UIView* row)
{
    const QSizeF size(50, 25);
    auto* mark = new UIImageView(AppearanceManager::imageNamed(QStringLiteral("msgUnreadRemind.png"))
                                     .stretchableImageWithLeftCapWidth(10, 10));
    mark->setFrame(QRectF(QPointF(90, (kRowHeight - size.height()) / 2), size));
    auto* text = new UILabel(mark->bounds());
    text->setText(QStringLiteral("NEW"));
    text->setFont(UIFont::boldSystemFontOfSize(12));
    text->setTextColor(Qt::white);
    text->setBackgroundColor(Qt::transparent);
    text->setTextAlignment(NSTextAlignment::Center);
    mark->addSubview(text);
    row->addSubview(mark);
}

void YbQXVwCtrlSettingView::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    didSelectCellWithTypeTag(m_arrTag.value(indexPath.section()).value(indexPath.row()));
}

void YbQXVwCtrlSettingView::didSelectCellWithTypeTag(int tag)
{
    UIViewController* next = nullptr;
    switch (tag) {
    case kPeopleHome: {
        InterfaceFactory& registry = InterfaceFactory::factory();
        const auto users = registry.interfaceFor<UserInterface>(InterfaceFactory::kUserInterface);
        const auto homes = registry.interfaceFor<PersonalHomeInterfaceInstance>(InterfaceFactory::kPersonalHomeInterface);
        if (users && homes)
            next = homes->createYbQXVwCtrlPeopleHome(users->curUserUid(), users->userName());
        break;
    }
    case kGeneral: next = ZqBaseViewController::create<GeneralSettingViewController>(); break;
    case kUpdate: CheckUpdate::instance().detectNewVersion(true); return;
    case kAbout: next = ZqBaseViewController::create<YbQXAboutViewController>(); break;
    case kVersion: next = ZqBaseViewController::create<YbQXVersionHistoryViewController>(); break;
    default: return;
    }
    if (next)
        zq_pushViewController(this, next, true);
}

void YbQXVwCtrlSettingView::loginOut()
{
    auto* sheet = new UIActionSheet(
        platform::localizedString(QStringLiteral("YbQXVwCtrlSettingView_cell_title_LoginOutDescription")), this,
        platform::localizedString(QStringLiteral("Common_msg_Cancel")),
        platform::localizedString(QStringLiteral("YbQXVwCtrlSettingView_cell_title_LoginOut")));
    m_logoutSheet = sheet;
    sheet->showInView(view());
}

void YbQXVwCtrlSettingView::clickedButtonAtIndex(UIActionSheet* actionSheet, int buttonIndex)
{
    if (buttonIndex != actionSheet->destructiveButtonIndex())
        return;
    showLogoutOverlay();
    if (const auto login = LoginKivInterfaceInstance::singleton())
        login->logoutWithWaitBackgroundTaskComplete(true, false);
}

void YbQXVwCtrlSettingView::onForceLogout()
{
    // The login module runs the logout that does not wait for the IM service; this screen only
    // shows that it is under way.
    LOG_INFO("signed in on another device: the settings screen shows the logout");
    showLogoutOverlay();
}

void YbQXVwCtrlSettingView::showLogoutOverlay()
{
    if (!isViewLoaded())
        return;
    if (!m_maskViewLoad) {
        m_maskViewLoad = new HUDPanelView(view());
        view()->addSubview(m_maskViewLoad);
    }
    m_maskViewLoad->setLabelText(platform::localizedString(QStringLiteral("正在退出")));
    view()->bringSubviewToFront(m_maskViewLoad);
    m_maskViewLoad->show(false);
}
