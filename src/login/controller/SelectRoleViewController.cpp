#include "login/controller/SelectRoleViewController.h"

#include "login/net/LoginRequestNet.h"
#include "login/session/LoginCurrentUser.h"
#include "login/view/LoginAvatarLoader.h"
#include "login/view/LoginImages.h"
#include "login/view/RoleSelectCell.h"

#include "foundation/category/CommonMethods.h"
#include "foundation/event/UiNotification.h"
#include "ui_framework/alert/SimpleAlertController.h"
#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/view/CommonHeaderView.h"
#include "ui_framework/view/LayoutMetrics.h"
#include "ui_framework/view/UIPanddingLabel.h"
#include "user/core/CurUserInfo.h"

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"

#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "platform/Log.h"

namespace {

const QString kRoleCellIdentifier = QStringLiteral("RoleSelectCell");

} // namespace

SelectRoleViewController::SelectRoleViewController() = default;

SelectRoleViewController::~SelectRoleViewController()
{
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

bool SelectRoleViewController::hasNoRoleOnCurUser()
{
    return LoginCurrentUser::current()->roles().isEmpty();
}

void SelectRoleViewController::reloadRoleListData()
{
    m_arrRole = LoginCurrentUser::current()->roles();
}

void SelectRoleViewController::loadView()
{
    auto* root = new UIView(gScreenFrame);
    root->setBackgroundColor(QColor(241, 239, 239));
    root->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    setView(root);
}

void SelectRoleViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    const qreal width = view()->bounds().width();

    m_commonHeaderView = new CommonHeaderView(QRectF(0, 0, width, gNavigationHeaderHeight));
    m_commonHeaderView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth);
    auto* back = new UIButton(UIButtonType::Custom, QRectF(0, 0, 42, 30));
    back->setBackgroundImage(login_images::named(QStringLiteral("topnav_btn_select.png")), UIControlStateFlag::Highlighted);
    back->addTarget(this, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onClose(); });
    m_commonHeaderView->setBtnLeft(back);
    m_commonHeaderView->setBtnLeftImage(QStringLiteral("topnav_back_1.png"));
    auto* refresh = new UIButton(UIButtonType::Custom, QRectF(0, 0, 22, 21));
    refresh->setImage(login_images::named(QStringLiteral("topnav_fresh.png")), UIControlStateFlag::Normal);
    refresh->addTarget(this, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { actionRight(); });
    m_commonHeaderView->setBtnRight(refresh);
    m_commonHeaderView->lbTitle()->setText(platform::localizedString(QStringLiteral("SelectRoleViewController_lb_title")));
    view()->addSubview(m_commonHeaderView);

    const qreal top = m_commonHeaderView->frame().height();
    m_tableView = new UITableView(QRectF(0, top, width, view()->bounds().height() - top), UITableViewStyle::Plain);
    m_tableView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->setBackgroundColor(Qt::transparent);
    m_tableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_tableView->setTableFooterView(new UIView());
    view()->addSubview(m_tableView);

    m_nCurSelect = -1;
    loadData();
}

void SelectRoleViewController::loadData()
{
    m_arrRole.clear();
    if (!m_createRoleToken.isActive())
        m_createRoleToken = platform::NotificationCenter::defaultCenter().addObserver(
            QString::number(kCreateRoleEvent), [self = QPointer<SelectRoleViewController>(this)](const platform::Notification& note) {
                if (self)
                    self->handleNotify(note);
            });
    reloadRoleListData();
    onRefresh();
    m_tableView->reloadData();
}

int SelectRoleViewController::numberOfRowsInSection(UITableView*, int)
{
    return static_cast<int>(m_arrRole.size());
}

UITableViewCell* SelectRoleViewController::cellForRowAtIndexPath(UITableView* table, const NSIndexPath& path)
{
    auto* cell = dynamic_cast<RoleSelectCell*>(table->dequeueReusableCellWithIdentifier(kRoleCellIdentifier));
    if (!cell)
        cell = new RoleSelectCell(UITableViewCellStyle::Default, kRoleCellIdentifier);
    const RoleInfo& role = m_arrRole.at(path.row());
    cell->setCellType(0);
    cell->ivStatus()->setImage(UIImage());
    cell->ivCellIcon()->setContentMode(UIViewContentMode::Center);
    cell->lbName()->setText(role.strUnitName);
    cell->lbMemo()->setText(role.strUserName + QLatin1Char(' ') + role.typeName());
    const bool current = m_delegate && m_delegate->shouldShowAsCurrentByRole(this, role);
    cell->lbCurUser()->setText(current ? QStringLiteral("当前单位") : QString());
    LoginAvatarLoader::showAvatar(cell->ivFaceContent(), role.qwUid, role.dwSysAvatar);
    return cell;
}

void SelectRoleViewController::didSelectRowAtIndexPath(UITableView* table, const NSIndexPath& path)
{
    table->deselectRowAtIndexPath(path, true);
    m_nCurSelect = path.row();
    if (m_delegate)
        m_delegate->pickRole(this, m_arrRole.at(path.row()));
}

void SelectRoleViewController::showHub(const QString& text)
{
    if (!m_loadingView) {
        m_loadingView = new HUDPanelView(view());
        view()->addSubview(m_loadingView);
    }
    m_loadingView->setLabelText(text);
    m_loadingView->show(false);
}

void SelectRoleViewController::execRefreshWithComplete(std::function<void(const QList<RoleInfo>& previous)> complete)
{
    showHub(platform::localizedString(QStringLiteral("SelectRoleViewController_hub_Msg_InRefreshing")));
    m_bIsRoleRefreshing = true;
    const QList<RoleInfo> previous = m_arrRole;
    platform::DispatchQueue::global()->async(
        [self = QPointer<SelectRoleViewController>(this), previous, complete = std::move(complete)] {
            const UiNotification event = LoginRequestNet::instance().refreshRoleList();
            platform::DispatchQueue::main()->async([self, previous, complete, event] {
                if (!self)
                    return;
                self->onReceiveRoleInfo(event);
                self->m_bIsRoleRefreshing = false;
                if (complete)
                    complete(previous);
            });
        });
}

void SelectRoleViewController::onReceiveRoleInfo(const UiNotification& event)
{
    reloadRoleListData();
    m_tableView->reloadData();
    if (event.dwStatusCode() != 200)
        NotifyHUD::presentErrorNotify(platform::localizedString(QStringLiteral("SelectRoleViewController_lb_getID_failed")));
    if (m_loadingView)
        m_loadingView->hide(false);
}

void SelectRoleViewController::onRefresh()
{
    execRefreshWithComplete([self = QPointer<SelectRoleViewController>(this)](const QList<RoleInfo>&) {
        if (!self || !self->m_arrRole.isEmpty())
            return;
        SimpleAlertController::create()->openUserYesOrNoChoiceAlert(
            QStringLiteral("抱歉"), QStringLiteral("您的Zelt通行证尚未绑定任何学生身份"), NSTextAlignment::Center,
            QStringLiteral("进行身份验证"), QStringLiteral("以后再说"), QVariant(),
            [self](const QVariant&) {
                if (self)
                    self->popThen([](SelectRoleViewController* screen) {
                        screen->m_delegate->gotoVerifyIndentifyAfterDismissSelectRoleViewController(screen);
                    });
            },
            [self](const QVariant&) {
                if (self)
                    self->onClose();
            });
    });
}

void SelectRoleViewController::actionRight()
{
    if (CommonMethods::isNetworkAvaible(true) && CurUserInfo::instance().enumStatus() != 0)
        onRefresh();
}

void SelectRoleViewController::onClose()
{
    popThen([](SelectRoleViewController* screen) { screen->m_delegate->dismissSelectRoleViewController(screen); });
}

void SelectRoleViewController::popThen(std::function<void(SelectRoleViewController*)> tellDelegate)
{
    UINavigationController* navigation = navigationController();
    if (!navigation)
        return;
    popViewControllerWithCompletion(navigation, true, [self = QPointer<SelectRoleViewController>(this), tellDelegate] {
        if (self && self->m_delegate)
            tellDelegate(self);
    });
}

void SelectRoleViewController::handleNotify(const platform::Notification& notification)
{
    const auto* event = std::any_cast<UiNotification>(&notification.object);
    if (!event || event->dwTypeCode() != kCreateRoleEvent)
        return;
    execRefreshWithComplete([self = QPointer<SelectRoleViewController>(this)](const QList<RoleInfo>& previous) {
        if (self)
            self->onCreateUnitEnd(previous);
    });
}

std::optional<RoleInfo> SelectRoleViewController::newRoleAfterCreation(const QList<RoleInfo>& previous,
                                                                       const QList<RoleInfo>& refreshed)
{
    for (const RoleInfo& role : refreshed) {
        const bool known = std::any_of(previous.begin(), previous.end(), [&role](const RoleInfo& old) {
            return old.dwUnitId == role.dwUnitId || old.qwUid == role.qwUid;
        });
        if (!known)
            return role;
    }
    return std::nullopt;
}

void SelectRoleViewController::onCreateUnitEnd(const QList<RoleInfo>& previous)
{
    const std::optional<RoleInfo> created = newRoleAfterCreation(previous, m_arrRole);
    if (!created) {
        LOG_WARN("创建角色后刷新角色列表，未发现新角色");
        return;
    }
    if (m_delegate)
        m_delegate->createRole(this, *created);
}
