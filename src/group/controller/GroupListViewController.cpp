#include "group/controller/GroupListViewController.h"

#include "group/controller/GroupChatManageViewController.h"
#include "group/controller/detail/GroupScreens.h"
#include "group/core/GroupInterface.h"
#include "group/db/GroupInfoDao.h"

#include "org/view/AddressBookColors.h"
#include "ui_framework/controller/ZqBaseCellHandler.h"
#include "ui_framework/pull_refresh/TovanePullToRefreshView.h"
#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"
#include "ui_framework/view/CircleAvatarView.h"
#include "user/core/CurUserInfo.h"

#include "foundation/category/CommonMethods.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "platform/DispatchQueue.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"

namespace {

using group_detail::text;

const QString kGroupRowIdentifier = QStringLiteral("Cell");

QColor listBackground()
{
    return QColor(241, 239, 239);
}

} // namespace

GroupListViewController* GroupListViewController::initWithFrame(const QRectF& frame)
{
    auto* screen = new GroupListViewController;
    screen->view(); // builds the view now, so viewInit() runs first
    screen->view()->setFrame(frame);
    screen->m_searchGroupArray.clear();
    const QPointer<GroupListViewController> guard(screen);
    screen->loadGroupFromDb([guard] {
        if (guard)
            guard->reloadTable();
    });
    return screen;
}

GroupListViewController::~GroupListViewController()
{
    m_alive->store(false);
    m_observers.removeAllObservers();
    releaseSearchCtrl();
    if (m_tableViewGroup) {
        m_tableViewGroup->setDelegate(nullptr);
        m_tableViewGroup->setDataSource(nullptr);
    }
    qDeleteAll(m_dicGroupHeaderCache);
}

void GroupListViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    view()->setBackgroundColor(listBackground());
    viewInit();
}

void GroupListViewController::viewInit()
{
    for (const std::uint32_t code : {2630u, 2633u, 2631u, 2632u, 2635u, 2653u})
        m_observers.addObserverExt(QString::number(code),
                                   [this](const platform::Notification& notification) { handleNotify(notification); });
    getDicGroupHeaderCatche();
    buildEmptyState();

    const QRectF bounds = view()->bounds();
    m_tableViewGroup = new UITableView(bounds, UITableViewStyle::Plain);
    m_tableViewGroup->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    m_tableViewGroup->setBackgroundColor(Qt::transparent);
    m_tableViewGroup->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_tableViewGroup->setTableFooterView(new UIView);
    m_tableViewGroup->setDataSource(this);
    m_tableViewGroup->setDelegate(this);
    view()->addSubview(m_tableViewGroup);
    const QPointer<GroupListViewController> guard(this);
    zq_addPullToRefreshWithActionHandler(m_tableViewGroup, [guard](ZqRefreshControl*) {
        if (!guard)
            return;
        guard->m_isLoading = true;
        dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Default),
                               [guard] { GroupListViewController::updateGroupListRequestNetFor(guard); });
    });
    zq_refreshControl(m_tableViewGroup)->setContainView(TovanePullToRefreshView::create(TovanePullToRefreshView::TypeCircle));

    m_searchGroupBar = new UISearchBar(QRectF(0, 0, bounds.width(), 44));
    m_searchGroupBar->setDelegate(this);
    m_searchGroupBar->setClipsToBounds(true);
    m_searchGroupBar->setPlaceholder(QStringLiteral("搜索群组/讨论组"));
    m_searchGroupBar->setTintColor(Qt::white);
    createSearchCtrl();
    m_tableViewGroup->setTableHeaderView(m_searchGroupBar);
}

void GroupListViewController::getDicGroupHeaderCatche()
{
    qDeleteAll(m_dicGroupHeaderCache);
    m_dicGroupHeaderCache.clear();
    const qreal width = view()->bounds().width();
    const qint64 sections = m_uiDataDic.size();
    for (qint64 section = 0; section < sections; ++section) {
        auto* header = new TagTableHeaderView(QRectF(0, 0, width, 44));
        header->setDelegate(this);
        header->setSection(section);
        header->setIcon(UIImage::imageNamed(QStringLiteral("addr_arrow_unfold.png")),
                        UIImage::imageNamed(QStringLiteral("addr_arrow_stowed.png")));
        header->setOpen(false);
        header->setTitleWithName(QStringLiteral("%1 [%2]")
                                     .arg(getGroupCateNameWithSection(section))
                                     .arg(m_uiDataDic.value(getGroupCateKeyWithSection(section)).size()));
        m_dicGroupHeaderCache.insert(QString::number(section), header);
    }
}

void GroupListViewController::buildEmptyState()
{
    const QRectF bounds = view()->bounds();
    m_ivEmpty = new UIView(bounds);
    m_ivEmpty->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    m_ivEmpty->setBackgroundColor(listBackground());
    const UIImage picture = UIImage::imageNamed(QStringLiteral("noGroups.png"));
    auto* image = new UIImageView(picture);
    const QSizeF size = picture.size();
    image->setFrame(QRectF((bounds.width() - size.width()) / 2, 45, size.width(), size.height()));
    m_ivEmpty->addSubview(image);
    auto* label = new UILabel(QRectF(0, 45 + size.height() + 6, bounds.width(), 25));
    label->setBackgroundColor(Qt::transparent);
    label->setFont(UIFont::systemFontOfSize(16));
    label->setTextColor(QColor(144, 127, 111));
    label->setTextAlignment(NSTextAlignment::Center);
    label->setText(text("GroupListViewController_NO_Group"));
    m_ivEmpty->addSubview(label);
    m_refreshButton = new UIButton(UIButtonType::Custom, QRectF(6, label->frame().y() + 50, bounds.width() - 12, 44));
    m_refreshButton->setTag(kRefreshButtonTag);
    m_refreshButton->setBackgroundImage(UIImage::imageNamed(QStringLiteral("loginButton.png")), UIControlStateFlag::Normal);
    m_refreshButton->setBackgroundImage(UIImage::imageNamed(QStringLiteral("loginButton_clicked.png")),
                                        UIControlStateFlag::Highlighted);
    m_refreshButton->setTitle(QStringLiteral("刷新群组列表"), UIControlStateFlag::Normal);
    m_refreshButton->addAction(UIControlEvent::TouchUpInside,
                               [this](UIControl* sender, UIEvent*) { actionButton(dynamic_cast<UIButton*>(sender)); });
    m_ivEmpty->addSubview(m_refreshButton);
    view()->addSubview(m_ivEmpty);
}

void GroupListViewController::viewDidAppear(bool animated)
{
    UIViewController::viewDidAppear(animated);
    m_selectedGid = QStringLiteral("");
    if (m_searchGroupController && m_searchGroupController->isActive() && m_searchGroupBar)
        m_searchGroupBar->becomeFirstResponder();
}

void GroupListViewController::separateArray(const QList<GroupInfoPtr>& groups, QList<GroupInfoPtr>& clubs,
                                            QList<GroupInfoPtr>& persons)
{
    for (const GroupInfoPtr& group : groups) {
        if (group && group->dwClub == 1)
            clubs.append(group);
        else if (group)
            persons.append(group);
    }
}

void GroupListViewController::loadGroupFromDb(std::function<void()> completion)
{
    const QPointer<GroupListViewController> guard(this);
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Default),
                           [guard, alive = m_alive, completion = std::move(completion)] {
        if (!alive->load())
            return;
        GroupInfoDao& store = GroupInfoDao::instance();
        QMap<quint32, QList<GroupInfoPtr>> sections;
        QList<GroupInfoPtr> clubs;
        QList<GroupInfoPtr> persons;
        separateArray(store.getGroupListByDispType(GroupInfo::kDispGroup), clubs, persons);
        if (!persons.isEmpty())
            sections.insert(kGroupKey, persons);
        if (!clubs.isEmpty())
            sections.insert(kClubKey, clubs);
        for (const quint32 key : {kDeptKey, kClassKey, kDiscussionKey}) {
            const QList<GroupInfoPtr> groups = store.getGroupListByDispType(static_cast<qint32>(key));
            if (!groups.isEmpty())
                sections.insert(key, groups);
        }
        dispatch_async_counted(platform::DispatchQueue::main(), [guard, sections, completion] {
            if (!guard)
                return;
            guard->m_uiDataDic = sections;
            if (completion)
                completion();
        });
    });
}

void GroupListViewController::refreshGroupList()
{
    m_isLoading = true;
    const QPointer<GroupListViewController> guard(this);
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Default),
                           [guard] { updateGroupListRequestNetFor(guard); });
}

void GroupListViewController::updateGroupListRequestNet()
{
    updateGroupListRequestNetFor(QPointer<GroupListViewController>(this));
}

void GroupListViewController::updateGroupListRequestNetFor(const QPointer<GroupListViewController>& guard)
{
    if (const auto groups = GroupInterface::singleton())
        groups->updateGroup();
    dispatch_async_counted(platform::DispatchQueue::main(), [guard] {
        if (guard)
            guard->endRefreshing();
    });
}

void GroupListViewController::endRefreshing()
{
    m_isLoading = false;
    if (m_tableViewGroup)
        zq_endRefreshing(m_tableViewGroup);
}

void GroupListViewController::actionButton(UIButton* sender)
{
    if (!sender || sender->tag() != kRefreshButtonTag || !CommonMethods::isNetworkAvaible(true))
        return;
    refreshGroupList();
}

void GroupListViewController::reloadTable()
{
    if (m_searchGroupBar && !m_searchGroupBar->text().isEmpty()) {
        if (m_searchGroupController && m_searchGroupController->searchResultsTableView())
            m_searchGroupController->searchResultsTableView()->reloadData();
    } else if (m_tableViewGroup) {
        m_tableViewGroup->reloadData();
    }
}

quint32 GroupListViewController::getGroupCateKeyWithSection(qint64 section) const
{
    const QList<quint32> keys = m_uiDataDic.keys();
    return section >= 0 && section < keys.size() ? keys.at(section) : 0xFFFFFFFFu;
}

QString GroupListViewController::getGroupCateNameWithSection(qint64 section) const
{
    switch (getGroupCateKeyWithSection(section)) {
    case kClubKey: return text("GroupView_lb_GroupType_Club");
    case kGroupKey: return text("GroupView_lb_GroupType_Person");
    case kDeptKey: return text("GroupView_lb_GroupType_Dept");
    case kClassKey: return text("GroupView_lb_GroupType_Class");
    case kDiscussionKey: return text("GroupView_lb_GroupType_Discuss");
    default: return text("GroupView_lb_GroupType_Undeifned");
    }
}

void GroupListViewController::pushScreen(UIViewController* screen)
{
    group_detail::pushScreen(this, screen);
}

// --- Tables ---

bool GroupListViewController::isResultsTable(const UITableView* tableView) const
{
    return tableView && m_searchGroupController && tableView == m_searchGroupController->searchResultsTableView();
}

GroupInfoPtr GroupListViewController::groupAt(const UITableView* tableView, const NSIndexPath& indexPath) const
{
    if (isResultsTable(tableView))
        return m_searchGroupArray.value(indexPath.row());
    return m_uiDataDic.value(getGroupCateKeyWithSection(indexPath.section())).value(indexPath.row());
}

int GroupListViewController::numberOfSectionsInTableView(UITableView* tableView)
{
    if (isResultsTable(tableView))
        return 1;
    const bool empty = m_uiDataDic.isEmpty();
    if (m_ivEmpty)
        m_ivEmpty->setAlpha(empty ? 1 : 0);
    if (m_tableViewGroup)
        m_tableViewGroup->setAlpha(empty ? 0 : 1);
    return static_cast<int>(m_uiDataDic.size());
}

int GroupListViewController::numberOfRowsInSection(UITableView* tableView, int section)
{
    if (isResultsTable(tableView))
        return static_cast<int>(m_searchGroupArray.size());
    return static_cast<int>(m_uiDataDic.value(getGroupCateKeyWithSection(section)).size());
}

qreal GroupListViewController::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    if (isResultsTable(tableView))
        return searchCellHandler()->heightForRowAtIndexPath(tableView, indexPath,
                                                            QVariant::fromValue(groupAt(tableView, indexPath)));
    return kRowHeight;
}

qreal GroupListViewController::heightForHeaderInSection(UITableView* tableView, int)
{
    return isResultsTable(tableView) ? 0 : kSectionHeaderHeight;
}

UIView* GroupListViewController::viewForHeaderInSection(UITableView* tableView, int section)
{
    if (isResultsTable(tableView))
        return nullptr;
    auto* header = new UIView(QRectF(0, 0, tableView->bounds().width(), kSectionHeaderHeight));
    header->setBackgroundColor(addressBookColors().section);
    auto* label = new UILabel(QRectF(10, 0, 200, 22));
    label->setFont(UIFont::systemFontOfSize(15));
    label->setTextColor(QColor(0x78, 0x78, 0x78));
    label->setBackgroundColor(Qt::transparent);
    label->setText(QStringLiteral("%1(%2)")
                       .arg(getGroupCateNameWithSection(section))
                       .arg(m_uiDataDic.value(getGroupCateKeyWithSection(section)).size()));
    header->addSubview(label);
    return header;
}

UITableViewCell* GroupListViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    const GroupInfoPtr group = groupAt(tableView, indexPath);
    if (isResultsTable(tableView))
        return searchCellHandler()->cellForRowAtIndexPath(tableView, indexPath, QVariant::fromValue(group));
    auto* cell = dynamic_cast<UserCell*>(tableView->dequeueReusableCellWithIdentifier(kGroupRowIdentifier));
    if (!cell) {
        cell = new UserCell(UITableViewCellStyle::Default, kGroupRowIdentifier, UserCellButtonStyleNone);
    }
    if (!group)
        return cell;
    const bool discussion = group->groupDispType() == GroupInfo::kDispDiscussion;
    cell->ivAvatar()->setImage(
        UIImage::imageNamed(discussion ? QStringLiteral("face_discuss.png") : QStringLiteral("face_group.png")));
    cell->lbName()->setText(discussion ? QStringLiteral("%1(%2)").arg(group->strName).arg(group->dwMemberNum)
                                       : group->strName);
    cell->lbMemo()->setText(group->strNotice);
    const CurUserInfo& user = CurUserInfo::instance();
    if (user.bGroupMsg())
        cell->ivStatus()->setImage(user.isRecvGroupMsg(group->stringGid()) ? UIImage()
                                                                            : UIImage::imageNamed(QStringLiteral("shield.png")));
    cell->setDelegate(this);
    cell->setIndexPath(indexPath);
    cell->setNeedsLayout();
    return cell;
}

void GroupListViewController::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    const GroupInfoPtr group = groupAt(tableView, indexPath);
    if (!group)
        return;
    if (m_delegate && m_delegate->answersDidSelectedRowWithGroupInfo()) {
        m_delegate->groupListViewDidSelectedRowWithGroupInfo(group);
        return;
    }
    if (isResultsTable(tableView)) {
        searchCellHandler()->didSelectRowAtIndexPath(tableView, indexPath, QVariant::fromValue(group));
        return;
    }
    m_selectedGid = group->stringGid();
    pushScreen(group_detail::groupChatScreen(m_selectedGid));
}

void GroupListViewController::userfaceDidClickWithIndexPath(const NSIndexPath& indexPath)
{
    const bool searching = m_searchGroupBar && !m_searchGroupBar->text().isEmpty();
    UITableView* table = m_tableViewGroup;
    if (table) {
        table->selectRowAtIndexPath(indexPath, false, UITableViewScrollPosition::None);
        table->deselectRowAtIndexPath(indexPath, true);
    }
    const GroupInfoPtr group = searching ? m_searchGroupArray.value(indexPath.row())
                                         : m_uiDataDic.value(getGroupCateKeyWithSection(indexPath.section()))
                                               .value(indexPath.row());
    if (!group)
        return;
    if (m_delegate && m_delegate->answersUserfaceDidClickWithGroupInfo()) {
        if (m_searchGroupBar && m_searchGroupBar->isFirstResponder())
            m_searchGroupBar->resignFirstResponder();
        m_delegate->groupListViewUserfaceDidClickWithGroupInfo(group);
        return;
    }
    m_selectedGid = group->stringGid();
    auto* settings = GroupChatManageViewController::initWithGroupId(m_selectedGid, group->groupDispType(), false);
    settings->setIsEditStatus(false);
    pushScreen(settings);
}

void GroupListViewController::sectionHeaderView(TagTableHeaderView*, qint64, bool)
{
    reloadTable();
}
