#include "group/controller/GroupMemberModifyViewController.h"

#include "group/controller/GroupMemberCell.h"
#include "group/controller/detail/GroupScreens.h"
#include "group/net/GroupInfoMsgNet.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/view/LayoutMetrics.h"
#include "user/core/CurUserInfo.h"
#include "user/view/AvatarWithUid.h"
#include "user/view/UILabel_UserInterface.h"

#include "foundation/category/CommonMethods.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/event/UiNotification.h"
#include "platform/DispatchQueue.h"

#include "uikit/CALayer.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {

using group_detail::text;

const QString kMemberCellIdentifier = QStringLiteral("Cell");
constexpr quint32 kObservedEvents[] = {GroupInfoMsgNet::kAddMemberAnswerEvent, GroupInfoMsgNet::kRemoveMemberAnswerEvent,
                                       GroupInfoMsgNet::kTransferAnswerEvent, GroupInfoMsgNet::kMemberListEvent};

} // namespace

GroupMemberModifyViewController* GroupMemberModifyViewController::initWithGroupInfo(const GroupInfoPtr& group,
                                                                                   const GroupMemberInfoPtr& selfMember)
{
    auto* screen = ZqBaseViewController::create<GroupMemberModifyViewController>();
    screen->m_groupInfo = group;
    screen->m_selfMemberInfo = selfMember;
    screen->m_isModifiedMember = false;
    screen->startLoad();
    return screen;
}

GroupMemberModifyViewController::~GroupMemberModifyViewController()
{
    m_alive->store(false);
    m_observers.removeAllObservers();
    if (m_leaveAlert)
        m_leaveAlert->setDelegate(nullptr);
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

bool GroupMemberModifyViewController::isHost(const GroupMemberInfoPtr& member)
{
    return member && member->dwGrade == GroupMemberInfo::kOwnerGrade;
}

bool GroupMemberModifyViewController::isManager(const GroupMemberInfoPtr& member)
{
    return member && (member->dwGrade == GroupMemberInfo::kManagerGrade || member->dwGrade == GroupMemberInfo::kOwnerGrade);
}

QString GroupMemberModifyViewController::showUserGrade(const GroupMemberInfoPtr& member)
{
    if (isHost(member))
        return QStringLiteral("群主");
    if (isManager(member))
        return QStringLiteral("管理员");
    return QString();
}

bool GroupMemberModifyViewController::canCellItemDeleted(const GroupMemberInfoPtr& member) const
{
    if (!member || !m_selfMemberInfo || m_eTableState != kEditing)
        return false;
    if (member->qwUid == m_selfMemberInfo->qwUid)
        return false;
    if (isHost(m_selfMemberInfo))
        return true;
    if (isManager(m_selfMemberInfo))
        return !isManager(member);
    return false;
}

// --- View ---

void GroupMemberModifyViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    for (const quint32 event : kObservedEvents) {
        const QString name = QString::number(event);
        m_observers.removeObserver(name);
        m_observers.addObserverExt(name, [this](const platform::Notification& note) { handleNotify(note); });
    }
    m_eTableState = kNormal;
    m_useradd.clear();
    m_userdelete.clear();
    view()->setBackgroundColor(QColor(QStringLiteral("#F9F9F9")));
    // Shown at once, not queued: the load's end, queued before it, must find it to hide it.
    if (m_isLoading)
        group_detail::showOverlay(view(), m_proHUD, QStringLiteral("正在加载群成员列表..."), true, 0);
}

void GroupMemberModifyViewController::initContentView()
{
    ZqBaseViewController::initContentView();
    const QRectF bounds = view()->bounds();
    const qreal width = bounds.width();

    auto* panel = new UIView(QRectF(0, gNavigationHeaderHeight, width, kPanelHeight));
    panel->setBackgroundColor(QColor(241, 239, 239));
    auto* face = new UIImageView(UIImage::imageNamed(QStringLiteral("face_group.png")));
    face->setFrame(QRectF(12, 17, 36, 36));
    face->layer()->setCornerRadius(2);
    panel->addSubview(face);
    const CurUserInfo& user = CurUserInfo::instance();
    if (m_groupInfo && user.bGroupMsg() && !user.isRecvGroupMsg(m_groupInfo->stringGid())) {
        auto* muted = new UIImageView(UIImage::imageNamed(QStringLiteral("shield.png")));
        muted->setFrame(QRectF(36 - 15, 36 - 15, 15, 15));
        face->addSubview(muted);
    }
    const qreal nameLeft = 12 + 36 + 10;
    auto* name = new UILabel(QRectF(nameLeft, 0, width - nameLeft - 10, kPanelHeight));
    name->setNumberOfLines(3);
    name->setLineBreakMode(NSLineBreakMode::ByWordWrapping);
    name->setFont(UIFont::systemFontOfSize(18));
    name->setTextColor(QColor(94, 80, 67));
    name->setBackgroundColor(Qt::transparent);
    name->setText(m_groupInfo ? m_groupInfo->strName : QString());
    panel->addSubview(name);
    view()->addSubview(panel);

    const qreal top = gNavigationHeaderHeight + kPanelHeight;
    m_tableView = new UITableView(QRectF(0, top, width, bounds.height() - top), UITableViewStyle::Plain);
    m_tableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_tableView->setBackgroundColor(Qt::transparent);
    m_tableView->setTableHeaderView(new UIView);
    m_tableView->setTableFooterView(new UIView);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    view()->addSubview(m_tableView);

    // Out of sight below the screen until the editing state brings it up.
    m_btnAddMember = new UIButton(UIButtonType::Custom, QRectF(15, bounds.height(), width - 30, kAddButtonHeight));
    m_btnAddMember->setTitle(text("GroupMemberModifyViewController_ben_Title_AddMenber"), UIControlStateFlag::Normal);
    const UIImage background = UIImage::imageNamed(QStringLiteral("common_sure_button_bg.png"));
    m_btnAddMember->setBackgroundImage(background, UIControlStateFlag::Normal);
    m_btnAddMember->setBackgroundImage(background, UIControlStateFlag::Highlighted);
    m_btnAddMember->addTarget(this, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onAddGroupMember(); });
    view()->addSubview(m_btnAddMember);
}

void GroupMemberModifyViewController::initNavigationHeader()
{
    ZqBaseViewController::initNavigationHeader();
    ZqCommonNavigationHeader* header = navigationHeader();
    if (m_eShowWindFor == kShowList || m_eShowWindFor == kManage)
        header->setupTitle(text("GroupMemberModifyViewController_lb_Title_GroupMenber"));
    else if (m_eShowWindFor == kTransfer)
        header->setupTitle(text("GroupChatManageViewController_lb_Title_TransferGroup"));
    header->setupLeftButtonWithDefaultImage();
    if (m_eShowWindFor == kManage && isManager(m_selfMemberInfo)) {
        header->setupRightButtonNormalStateImage(UIImage::imageNamed(QStringLiteral("topnav_add.png")),
                                                 UIImage::imageNamed(QStringLiteral("topnav_add_select.png")));
    }
}

void GroupMemberModifyViewController::rightHeaderButtonClick(UIButton*)
{
    onEnterManageStatus();
}

void GroupMemberModifyViewController::leftHeaderButtonClick(UIButton* button)
{
    if (m_eShowWindFor == kManage && m_isModifiedMember) {
        if (m_leaveAlert)
            return;
        m_leaveAlert = new UIAlertView(QStringLiteral("提示"), QStringLiteral("是否放弃此次修改"), this,
                                       QStringLiteral("不，我再想想"), {QStringLiteral("是，我要放弃")});
        m_leaveAlert->show();
        return;
    }
    ZqBaseViewController::leftHeaderButtonClick(button);
}

void GroupMemberModifyViewController::clickedButtonAtIndex(UIAlertView*, int buttonIndex)
{
    if (buttonIndex == 1)
        onClose();
}

void GroupMemberModifyViewController::onClose()
{
    zq_popViewControllerAnimated(this, true);
}

// --- Rows ---

GroupMemberInfoPtr GroupMemberModifyViewController::memberAt(const NSIndexPath& indexPath) const
{
    const int row = indexPath.row();
    return row >= 0 && row < m_aryGroupMember.size() ? m_aryGroupMember.at(row) : nullptr;
}

int GroupMemberModifyViewController::numberOfRowsInSection(UITableView*, int)
{
    return static_cast<int>(m_aryGroupMember.size());
}

qreal GroupMemberModifyViewController::heightForRowAtIndexPath(UITableView*, const NSIndexPath&)
{
    return kRowHeight;
}

UITableViewCell* GroupMemberModifyViewController::cellForRowAtIndexPath(UITableView* tableView,
                                                                        const NSIndexPath& indexPath)
{
    auto* cell = dynamic_cast<GroupMemberCell*>(tableView->dequeueReusableCellWithIdentifier(kMemberCellIdentifier));
    if (!cell) {
        cell = new GroupMemberCell(UITableViewCellStyle::Default, kMemberCellIdentifier, UserCellButtonStyleNone);
        cell->setBackgroundColor(Qt::transparent);
    }
    const GroupMemberInfoPtr member = memberAt(indexPath);
    const std::uint64_t uid = member ? member->qwUid : 0;
    cell->lbGrade()->setText(showUserGrade(member));
    setTextWithUid(cell->lbName(), uid);
    setAvatarWithUid(cell->ivAvatar(), uid);
    setTextStyle(cell->lbMemo(), 1);
    const QPointer<GroupMemberCell> weakCell(cell);
    setTextWithUid(cell->lbMemo(), uid, [weakCell](const DetailUserInfoPtr&) {
        if (weakCell)
            weakCell->setNeedsLayout();
    });
    cell->setDelegate(this);
    cell->setIndexPath(indexPath);
    cell->setEbuttonStyle(UserCellButtonStyleDelete);
    cell->btnAdd()->setHidden(!(m_eTableState == kEditing && canCellItemDeleted(member)));
    cell->setNeedsLayout();
    return cell;
}

UITableViewCellEditingStyle GroupMemberModifyViewController::editingStyleForRowAtIndexPath(UITableView*,
                                                                                           const NSIndexPath&)
{
    return UITableViewCellEditingStyle::None;
}

void GroupMemberModifyViewController::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    if (m_eShowWindFor == kTransfer) {
        transferGroup(indexPath);
        return;
    }
    if (m_eShowWindFor != kShowList && m_eShowWindFor != kManage)
        return;
    tableView->deselectRowAtIndexPath(indexPath, true);
    const GroupMemberInfoPtr member = memberAt(indexPath);
    if (!member)
        return;
    if (CommonMethods::isMySelf(member->qwUid)) {
        pushMemberHome(member);
        return;
    }
    group_detail::pushScreen(this, group_detail::personChatScreen(member->qwUid, m_groupInfo ? m_groupInfo->dwUnitId : 0));
}

void GroupMemberModifyViewController::userfaceDidClickWithIndexPath(const NSIndexPath& indexPath)
{
    const GroupMemberInfoPtr member = memberAt(indexPath);
    if (!member || !m_tableView)
        return;
    m_tableView->selectRowAtIndexPath(indexPath, false, UITableViewScrollPosition::None);
    m_tableView->deselectRowAtIndexPath(indexPath, true);
    pushMemberHome(member);
}

void GroupMemberModifyViewController::pushMemberHome(const GroupMemberInfoPtr& member)
{
    group_detail::pushScreen(this, group_detail::personHomeScreen(member->qwUid, member->strNickName));
}

void GroupMemberModifyViewController::deleteButtonDidClickWithIndexPath(const NSIndexPath& indexPath)
{
    if (m_eTableState != kEditing)
        return;
    if (const GroupMemberInfoPtr member = memberAt(indexPath)) {
        updateMemberResult(member, kUserDelete);
        if (m_tableView)
            m_tableView->reloadData();
    }
}

void GroupMemberModifyViewController::showMsg(const QString& message, bool withIndicator, double autoHideDelay)
{
    const QPointer<GroupMemberModifyViewController> guard(this);
    dispatch_async_counted(platform::DispatchQueue::main(), [guard, message, withIndicator, autoHideDelay] {
        if (guard)
            group_detail::showOverlay(guard->view(), guard->m_proHUD, message, withIndicator, autoHideDelay);
    });
}

// --- Events ---

void GroupMemberModifyViewController::handleNotify(const platform::Notification& notification)
{
    const UiNotification* event = UiNotification::from(notification);
    if (!event)
        return;
    // Posted on the IM service's queue; handled on the main one while the screen lives.
    const QPointer<GroupMemberModifyViewController> guard(this);
    platform::DispatchQueue::main()->async([guard, event = *event] {
        if (!guard)
            return;
        switch (event.dwTypeCode()) {
        case GroupInfoMsgNet::kAddMemberAnswerEvent:
        case GroupInfoMsgNet::kRemoveMemberAnswerEvent:
            guard->onReceiveModifyMemberList(event.exData().toString(), event.dwStatusCode(), event.strMsg());
            break;
        case GroupInfoMsgNet::kTransferAnswerEvent:
            guard->onReceiveTransferGroup(event.exData().toString(), event.dwStatusCode(), event.strMsg());
            break;
        case GroupInfoMsgNet::kMemberListEvent:
            guard->onReceiveGroupMembers(event.dwStatusCode(), event.exData().toMap());
            break;
        default:
            break;
        }
    });
}
