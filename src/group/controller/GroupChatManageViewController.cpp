#include "group/controller/GroupChatManageViewController.h"

#include "group/controller/detail/GroupScreens.h"
#include "group/db/GroupInfoDao.h"

#include "user/core/CurUserInfo.h"
#include "user/view/UILabel_UserInterface.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/image/UIImage_Tint.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "platform/Bundle.h"
#include "platform/Format.h"

#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"

#include <algorithm>

namespace {

using group_detail::text;

const QString kCellIdentifier = QStringLiteral("Cell");

bool isDeptOrClass(qint32 dispType)
{
    return dispType == GroupInfo::kDispDeptGroup || dispType == GroupInfo::kDispClassGroup;
}

} // namespace

GroupChatManageViewController* GroupChatManageViewController::initWithGroupId(const QString& gid, qint32 dispType,
                                                                              bool isOnlyLookInfo)
{
    auto* screen = ZqBaseViewController::create<GroupChatManageViewController>();
    screen->m_strGid = gid;
    screen->m_dispType = dispType;
    screen->m_isOnlyLookInfo = isOnlyLookInfo;
    screen->m_arySelectedUserInfos.clear();
    screen->m_isLoading = false;
    screen->m_isEditStatus = false;
    screen->startFirstLoad();
    return screen;
}

GroupChatManageViewController::~GroupChatManageViewController()
{
    m_alive->store(false);
    m_observers.removeAllObservers();
    withdrawAnswerTimeout();
    if (m_closeLater)
        platform::Clock::shared().cancel(m_closeLater);
    // A shown alert or sheet outlives the screen in the alert window.
    if (m_confirmAlert)
        m_confirmAlert->setDelegate(nullptr);
    if (m_joinPermSheet)
        m_joinPermSheet->setDelegate(nullptr);
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

bool GroupChatManageViewController::isCreator() const
{
    if (m_isOnlyLookInfo || !m_groupInfo)
        return false;
    return CurUserInfo::instance().getCurUid() == m_groupInfo->dwCreatorId;
}

bool GroupChatManageViewController::hasManageGrade() const
{
    if (m_isOnlyLookInfo || !m_groupInfo)
        return false;
    const qint32 type = m_groupInfo->groupDispType();
    if (type == GroupInfo::kDispDiscussion)
        return true;
    if (isDeptOrClass(type))
        return false;
    return m_currentUserGroupInfo && m_currentUserGroupInfo->dwGid == m_groupInfo->dwGid
           && (m_currentUserGroupInfo->dwGrade == 2 || m_currentUserGroupInfo->dwGrade == 3);
}

int GroupChatManageViewController::groupType2ManageUserAvatarType() const
{
    switch (m_groupInfo ? m_groupInfo->dwType : 0) {
    case 4: case 5: case 6: case 263: case 264: case 265: case 267: case 268:
        return ManageUserAvatarCollectionView::kDeptGroupType;
    case GroupInfo::kDiscussionCategory: return ManageUserAvatarCollectionView::kDiscussionType;
    default: return ManageUserAvatarCollectionView::kGroupType;
    }
}

void GroupChatManageViewController::loadView()
{
    auto* root = new UIView(gScreenFrame);
    root->setBackgroundColor(Qt::white);
    root->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    setView(root);
}

void GroupChatManageViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    for (const std::uint32_t code : {2635u, 2634u})
        m_observers.addObserverExt(QString::number(code),
                                   [this](const platform::Notification& notification) { handleNotify(notification); });
    observeAnswers();
    getSelectedUserList();
    initTagArray();

    ZqCommonNavigationHeader* header = navigationHeader();
    header->setupLeftButtonWithDefaultImage();
    if (m_isOnlyLookInfo)
        header->setupTitle(text("GroupChatManageViewController_label_title_group_data"));
    else if (m_dispType == GroupInfo::kDispDiscussion)
        header->setupTitle(text("GroupChatManageViewController_lb_Title_Discussion_Setting"));
    else
        header->setupTitle(text("GroupChatManageViewController_lb_Title_Group_Setting"));
    // The refresh artwork is white for the login screens' dark header: on this light one it takes
    // the grey of the header's icons, as the application list's does.
    header->setupRightButtonNormalStateImage(
        imageWithTintColor(UIImage::imageNamed(QStringLiteral("topnav_fresh.png")), QColor(0x8a, 0x8a, 0x8a)),
        UIImage::imageNamed(QStringLiteral("topnav_fresh_click.png")));

    const QRectF bounds = view()->bounds();
    m_tableView = new UITableView(QRectF(0, gNavigationHeaderHeight, bounds.width(), bounds.height() - gNavigationHeaderHeight),
                                  UITableViewStyle::Grouped);
    m_tableView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    m_tableView->setBackgroundColor(QColor(241, 239, 239));
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    view()->addSubview(m_tableView);
    setTableFooterView(footerShown());

    if (m_isLoading)
        showHUD(text("GroupChatManageViewController_showHUD_being_loading"));
}

void GroupChatManageViewController::rightHeaderButtonClick(UIButton*)
{
    actionRight();
}

void GroupChatManageViewController::onClose()
{
    zq_popViewControllerAnimated(this, true);
}

void GroupChatManageViewController::reloadTable()
{
    getSelectedUserList();
    initTagArray();
    if (m_tableView) {
        setTableFooterView(footerShown());
        m_tableView->reloadData();
    }
}

void GroupChatManageViewController::getSelectedUserList()
{
    if (!m_groupInfo || m_groupInfo->groupDispType() != GroupInfo::kDispDiscussion)
        return;
    m_arySelectedUserInfos.clear();
    QList<GroupMemberInfoPtr> sorted = m_aryGroupMember;
    std::stable_sort(sorted.begin(), sorted.end(), [](const GroupMemberInfoPtr& a, const GroupMemberInfoPtr& b) {
        return a && b && a->compareGroupMemeber(*b) < 0;
    });
    for (const GroupMemberInfoPtr& member : sorted)
        if (member)
            m_arySelectedUserInfos.append(std::make_shared<SelectedUserInfo>(member->qwUid));
    m_selUserCollection = SelectedUserCollention::initWithDidSelected(m_arySelectedUserInfos);
}

void GroupChatManageViewController::initTagArray()
{
    m_dicTagDisp.clear();
    if (!m_groupInfo)
        return;
    const qint32 type = m_groupInfo->groupDispType();
    const bool club = m_groupInfo->isClubGroup();
    const auto withoutJoinPermForClub = [club](QList<int> tags) {
        if (club)
            tags.removeAll(kJoinPerm);
        return tags;
    };
    if (m_isOnlyLookInfo) {
        if (type == GroupInfo::kDispGroup || type == GroupInfo::kDispDiscussion)
            m_dicTagDisp = {{0, {kName}}, {1, withoutJoinPermForClub({kNumber, kOwner, kNotice, kIntroduction, kJoinPerm})}};
        else if (isDeptOrClass(type))
            m_dicTagDisp = {{0, {kName}}, {1, {kNumber, kNotice, kJoinPerm}}};
        return;
    }
    if (type == GroupInfo::kDispGroup) {
        QList<int> info = withoutJoinPermForClub({kNumber, kOwner, kNotice, kIntroduction, kJoinPerm});
        if (isCreator() && !club)
            info.insert(2, kTransfer);
        m_dicTagDisp = {{0, {kName}}, {1, {kMsgSwitch, kHistory, kGoChat, kRoaming, kClearHistory}},
                        {2, {kMembers, kGroupFiles}}, {3, info}};
    } else if (isDeptOrClass(type)) {
        m_dicTagDisp = {{0, {kName}}, {1, {kMsgSwitch, kHistory, kGoChat, kClearHistory}}, {2, {kMembers, kGroupFiles}}};
    } else if (type == GroupInfo::kDispDiscussion) {
        m_dicTagDisp = {{0, {kMemberGrid}}, {1, {kName}}, {2, {kMsgSwitch, kHistory, kGoChat, kClearHistory}},
                        {3, {kNumber, kNotice}}};
    }
}

bool GroupChatManageViewController::footerShown() const
{
    if (m_isOnlyLookInfo || !m_groupInfo)
        return false;
    const qint32 type = m_groupInfo->groupDispType();
    return (type == GroupInfo::kDispGroup && !m_groupInfo->isClubGroup()) || type == GroupInfo::kDispDiscussion;
}

int GroupChatManageViewController::tagAtIndexPath(const NSIndexPath& indexPath) const
{
    const auto section = m_dicTagDisp.constFind(static_cast<int>(indexPath.section()));
    if (section == m_dicTagDisp.constEnd() || indexPath.row() < 0 || indexPath.row() >= section->size())
        return 0;
    return section->at(indexPath.row());
}

QString GroupChatManageViewController::makeTitleWithTag(int tag) const
{
    const bool discussionScreen = m_dispType == GroupInfo::kDispDiscussion;
    switch (tag) {
    case kMsgSwitch:
        return discussionScreen ? text("GroupChatManageViewController_lb_Title_ReceiveDiscussionMsg")
                                : text("GroupChatManageViewController_lb_Title_ReceiveGroupMsg");
    case kHistory: return text("ChatViewController_toolBarView_TalkRecent");
    case kGoChat: return QStringLiteral("发起聊天");
    case kRoaming: return text("ChatViewController_toolBarView_RoamingMsg");
    case kMembers:
        return hasManageGrade() && !(m_groupInfo && m_groupInfo->isClubGroup())
                   ? text("GroupChatManageViewController_lb_Title_ManageGroupMembers")
                   : text("GroupChatManageViewController_lb_Title_LookGroupMembers");
    case kFooter: return footerTitle();
    case kNumber:
        return discussionScreen ? text("GroupChatManageViewController_lb_Title_DiscussionNumber")
                                : text("AddGroupViewController_search_Item_GroupNum");
    case kOwner: return text("GroupChatManageViewController_group_of_lord");
    case kNotice:
        return discussionScreen ? text("GroupChatManageViewController_lb_Title_DiscussionTopic")
                                : text("GroupChatManageViewController_lb_Title_GroupAnnouncements");
    case kIntroduction: return text("GroupChatManageViewController_lb_Title_GroupDesc");
    case kTransfer: return text("GroupChatManageViewController_lb_Title_TransferGroup");
    case kJoinPerm: return text("GroupChatManageViewController_lb_Title_Authentication");
    case kName:
        return m_groupInfo && m_groupInfo->groupDispType() == GroupInfo::kDispDiscussion
                   ? text("GroupChatManageViewController_lb_Title_DiscussionName")
                   : text("GroupChatManageViewController_lb_Title_GroupName");
    case kClearHistory: return text("PersonChatManageViewController_cell_Title_ClearHistory");
    case kGroupFiles: return text("GroupChatManageViewController_lb_Title_GroupSharing");
    default: return QString();
    }
}

QString GroupChatManageViewController::footerTitle() const
{
    if (m_dispType == GroupInfo::kDispDiscussion)
        return platform::format(text("GroupChatManageViewController_lb_Title_Quit"),
                                text("GroupChatManageViewController_lb_Title_Discussion"));
    return platform::format(isCreator() ? text("GroupChatManageViewController_lb_Title_Dissolve")
                                        : text("GroupChatManageViewController_lb_Title_Quit"),
                            text("GroupChatManageViewController_lb_Title_Group"));
}

QString GroupChatManageViewController::getGroupNotice() const
{
    if (!m_groupInfo)
        return QString();
    if (m_isOnlyLookInfo && !GroupInfoDao::instance().isJoinedGroupOnMain(m_strGid))
        return QStringLiteral("");
    return m_groupInfo->strNotice;
}

QString GroupChatManageViewController::getJoinPermDesc(quint32 joinPerm)
{
    switch (joinPerm) {
    case 0: return text("CreateGroupViewController_btn_Title_NeedAuthentication");
    case 1: return text("CreateGroupViewController_btn_Title_AllowAllPersonJoin");
    case 2: return text("CreateGroupViewController_btn_Title_NotAllowedJoin");
    default: return QStringLiteral("");
    }
}

void GroupChatManageViewController::setTableFooterView(bool shown)
{
    if (!m_tableView)
        return;
    if (!shown) {
        m_footerButton = nullptr;
        m_tableView->setTableFooterView(nullptr);
        return;
    }
    const qreal width = m_tableView->bounds().width();
    auto* footer = new UIView(QRectF(0, 0, width, kFooterHeight));
    m_footerButton = new UIButton(UIButtonType::Custom, QRectF(15, 0, width - 30, 44));
    m_footerButton->setBackgroundImage(UIImage::imageNamed(QStringLiteral("buttonDelete2.png")), UIControlStateFlag::Normal);
    m_footerButton->setTitleColor(Qt::white, UIControlStateFlag::Normal);
    m_footerButton->setTitle(makeTitleWithTag(kFooter), UIControlStateFlag::Normal);
    m_footerButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { actionBtnCell(); });
    footer->addSubview(m_footerButton);
    m_tableView->setTableFooterView(footer);
}

int GroupChatManageViewController::numberOfSectionsInTableView(UITableView*)
{
    return static_cast<int>(m_dicTagDisp.size());
}

int GroupChatManageViewController::numberOfRowsInSection(UITableView*, int section)
{
    return static_cast<int>(m_dicTagDisp.value(section).size());
}

qreal GroupChatManageViewController::heightForRowAtIndexPath(UITableView*, const NSIndexPath& indexPath)
{
    switch (tagAtIndexPath(indexPath)) {
    case kNotice: return SettingCell::computeCellHeight(getGroupNotice());
    case kIntroduction: return SettingCell::computeCellHeight(m_groupInfo ? m_groupInfo->strIntroduction : QString());
    case kName: return SettingCell::computeCellHeight(m_groupInfo ? m_groupInfo->strName : QString());
    case kMemberGrid:
        return ManageUserAvatarCollectionView::heightForSelUserInfosCount(
            m_selUserCollection ? m_selUserCollection->selectAsset().size() : 0, groupType2ManageUserAvatarType(),
            m_isEditStatus);
    default: return kRowHeight;
    }
}

UITableViewCell* GroupChatManageViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    const int tag = tagAtIndexPath(indexPath);
    if (tag == kMemberGrid) {
        const auto [cell, grid] =
            ManageUserAvatarCollectionView::dequeueGridRow(tableView, heightForRowAtIndexPath(tableView, indexPath));
        if (grid) {
            grid->setIsEditStatus(m_isEditStatus);
            grid->setDwGid(m_groupInfo ? m_groupInfo->dwGid : 0);
            grid->setDelegate(this);
            grid->drawWithSelectedUserCollection(m_selUserCollection, groupType2ManageUserAvatarType());
        }
        return cell;
    }

    SettingCell* cell = SettingCell::dequeueTitledRow(tableView, kCellIdentifier, makeTitleWithTag(tag));
    const bool manage = hasManageGrade();
    int style = SettingCellStyleTitleAndValue;
    int accessory = SettingCellAccessoryNone;
    QString content;
    switch (tag) {
    case kMsgSwitch: {
        style = SettingCellStyleTitle;
        accessory = SettingCellAccessorySwitch;
        cell->setDelegate(this);
        cell->setTag(kMsgSwitch);
        const CurUserInfo& user = CurUserInfo::instance();
        cell->setSwitchStatus(user.bGroupMsg() && m_groupInfo && user.isRecvGroupMsg(m_groupInfo->stringGid()), true);
        break;
    }
    case kHistory: case kGoChat: case kRoaming: case kMembers: case kTransfer: case kGroupFiles:
        style = SettingCellStyleTitle;
        accessory = SettingCellAccessoryFoldArrow;
        break;
    case kNumber: content = QString::number(m_groupInfo ? m_groupInfo->dwGid : 0); break;
    case kOwner:
        if (m_groupInfo)
            setTextWithUid(cell->lbCellContent(), m_groupInfo->dwCreatorId);
        break;
    case kNotice:
        content = getGroupNotice();
        accessory = manage ? SettingCellAccessoryFoldArrow : SettingCellAccessoryNone;
        break;
    case kIntroduction:
        content = m_groupInfo ? m_groupInfo->strIntroduction : QString();
        accessory = manage ? SettingCellAccessoryFoldArrow : SettingCellAccessoryNone;
        break;
    case kJoinPerm:
        content = getJoinPermDesc(m_groupInfo ? m_groupInfo->dwJoinPerm : 0);
        accessory = manage ? SettingCellAccessoryUnfoldArrow : SettingCellAccessoryNone;
        break;
    case kName:
        content = m_groupInfo ? m_groupInfo->strName : QString();
        cell->lbCellContent()->setAccessibleName(content);
        break;
    case kClearHistory:
        style = SettingCellStyleTitle;
        accessory = SettingCellAccessoryUnfoldArrow;
        break;
    default: break;
    }
    cell->setCellStyle(style);
    cell->setCellAccessoryType(accessory);
    if (tag != kOwner) {
        cell->setStrContent(content);
        cell->lbCellContent()->setText(content);
    }
    cell->setNeedsLayout();
    return cell;
}
