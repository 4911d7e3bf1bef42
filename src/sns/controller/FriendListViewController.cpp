#include "sns/controller/FriendListViewController.h"

#include "sns/controller/detail/PeopleLists.h"
#include "sns/controller/relation/YbQXVwCtrlAdvisedFollow.h"
#include "sns/core/SNSInterfaceInstance.h"
#include "sns/friend/CurTagList.h"

#include "org/view/PersonScreens.h"
#include "ui_framework/controller/ZqBaseCellHandler.h"
#include "ui_framework/pull_refresh/TovanePullToRefreshView.h"
#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"
#include "user/view/AvatarWithUid.h"
#include "user/view/UILabel_UserInterface.h"

#include "foundation/category/CommonMethods.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "platform/DispatchQueue.h"
#include "platform/Bundle.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"

#include <algorithm>

FriendListViewController::FriendListViewController(const QRectF& frame) : m_frame(frame) {}

FriendListViewController* FriendListViewController::initWithFrame(const QRectF& frame)
{
    auto* list = new FriendListViewController(frame);
    list->view(); // builds the list and starts loading it
    return list;
}

FriendListViewController::~FriendListViewController()
{
    m_alive->store(false);
    unregistNotificationHandler();
    releaseSearchCtrl();
    if (m_tableView) {
        m_tableView->setDelegate(nullptr);
        m_tableView->setDataSource(nullptr);
    }
    if (m_searchFriendBar)
        m_searchFriendBar->setDelegate(nullptr);
}

UITableView* FriendListViewController::friendTableView()
{
    view();
    return m_tableView;
}

void FriendListViewController::loadView()
{
    setView(new UIView(m_frame));
}

void FriendListViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    viewInit();
    initData();
}

void FriendListViewController::viewInit()
{
    registNotificationHandler();
    view()->setBackgroundColor(sns_detail::listBackground());
    buildEmptyState();

    const QRectF bounds = view()->bounds();
    m_tableView = new UITableView(bounds, UITableViewStyle::Plain);
    m_tableView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    m_tableView->setBackgroundColor(Qt::transparent);
    m_tableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_tableView->setTableFooterView(new UIView);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    view()->addSubview(m_tableView);
    const QPointer<FriendListViewController> guard(this);
    zq_addPullToRefreshWithActionHandler(m_tableView, [guard, alive = m_alive](ZqRefreshControl*) {
        if (!guard)
            return;
        guard->m_isLoading = true;
        dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Default),
                               [guard, alive] { getFriendRequestNetFor(guard, alive); });
    });
    zq_refreshControl(m_tableView)->setContainView(TovanePullToRefreshView::create(TovanePullToRefreshView::TypeCircle));

    m_searchFriendBar = new UISearchBar(QRectF(0, 0, bounds.width(), 44));
    m_searchFriendBar->setDelegate(this);
    m_searchFriendBar->setClipsToBounds(true);
    m_searchFriendBar->setPlaceholder(platform::localizedString(QStringLiteral("FriendView_search_Placeholder_Attention")));
    m_searchFriendBar->setTintColor(Qt::white);
    createSearchCtrl();
    m_tableView->setTableHeaderView(m_searchFriendBar);
}

namespace {

// The empty state's line and its two buttons, with a margin under them.
constexpr qreal kFriendListEmptyStateHeight = 60 + 25 + 25 + 2 * (44 + 12) + 13;

} // namespace

void FriendListViewController::buildEmptyState()
{
    m_emptyView = makeEmptyState(view()->bounds());
    m_emptyView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    m_emptyView->setAlpha(0);
    view()->addSubview(m_emptyView);
}

UIView* FriendListViewController::makeEmptyState(const QRectF& frame)
{
    auto* empty = new UIView(frame);
    empty->setBackgroundColor(sns_detail::listBackground());
    auto* label = new UILabel(QRectF(0, 60, frame.width(), 25));
    label->setBackgroundColor(Qt::transparent);
    label->setFont(UIFont::systemFontOfSize(16));
    label->setTextColor(QColor(144, 127, 111));
    label->setTextAlignment(NSTextAlignment::Center);
    label->setText(platform::localizedString(QStringLiteral("FriendListView_lb_NoFriendGroup")));
    empty->addSubview(label);
    const std::pair<int, const char*> buttons[] = {{kRefreshButtonTag, "FriendListView_btn_Refresh"},
                                                   {kAdvisedFollowButtonTag, "FriendListView_btn_AdvisedFollow"}};
    qreal top = label->frame().bottom() + 25;
    for (const auto& [tag, title] : buttons) {
        auto* button = new UIButton(UIButtonType::Custom, QRectF(6, top, frame.width() - 12, 44));
        button->setTag(tag);
        button->setBackgroundImage(UIImage::imageNamed(QStringLiteral("loginButton.png")), UIControlStateFlag::Normal);
        button->setBackgroundImage(UIImage::imageNamed(QStringLiteral("loginButton_clicked.png")), UIControlStateFlag::Highlighted);
        button->setTitle(platform::localizedString(QString::fromLatin1(title)), UIControlStateFlag::Normal);
        button->addAction(UIControlEvent::TouchUpInside,
                          [this](UIControl* sender, UIEvent*) { actionButton(dynamic_cast<UIButton*>(sender)); });
        empty->addSubview(button);
        top += 44 + 12;
    }
    return empty;
}

void FriendListViewController::viewDidAppear(bool animated)
{
    UIViewController::viewDidAppear(animated);
    if (m_searchFriendController && m_searchFriendController->isActive() && m_searchFriendBar)
        m_searchFriendBar->becomeFirstResponder();
}

// --- Loading and refreshing ---

void FriendListViewController::initData()
{
    const QPointer<FriendListViewController> guard(this);
    CurTagList::instance().loadFromDb([guard] {
        if (guard)
            guard->loadFromDbFinished();
    });
}

void FriendListViewController::loadFromDbFinished()
{
    if (CurTagList::instance().arrFriendGroups().isEmpty()) {
        beginRefreshing();
        return;
    }
    reloadTable();
    // A quiet refresh later on, so a list read from the store catches up with the service. It is
    // counted like every other request, so a logout waits for it.
    const QPointer<FriendListViewController> guard(this);
    platform::DispatchQueue::main()->after(kLaterRefreshDelay, [guard, alive = m_alive] {
        if (!guard)
            return;
        guard->m_isLoading = true;
        dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Low),
                               [guard, alive] { getFriendRequestNetFor(guard, alive); });
    });
}

void FriendListViewController::getFriendRequestNet()
{
    getFriendRequestNetFor(QPointer<FriendListViewController>(this), m_alive);
}

void FriendListViewController::getFriendRequestNetFor(const QPointer<FriendListViewController>& guard,
                                                      const std::shared_ptr<std::atomic<bool>>& alive)
{
    if (!alive->load())
        return;
    // On success the service's groups replace the stored ones; either way the store is read again.
    if (const auto friends = SNSInterfaceInstance::singleton())
        friends->getFriendGroupList();
    dispatch_async_counted(platform::DispatchQueue::main(), [guard] {
        if (!guard)
            return;
        CurTagList::instance().loadFromDb([guard] {
            if (!guard)
                return;
            guard->endRefreshing();
            guard->reloadTable();
        });
    });
}

void FriendListViewController::beginRefreshing()
{
    if (m_tableView)
        zq_beginRefreshing(m_tableView);
}

void FriendListViewController::endRefreshing()
{
    m_isLoading = false;
    if (m_tableView)
        zq_endRefreshing(m_tableView);
}

void FriendListViewController::actionButton(UIButton* sender)
{
    if (!sender || !CommonMethods::isNetworkAvaible(true))
        return;
    if (sender->tag() == kRefreshButtonTag) {
        if (m_emptyView)
            m_emptyView->setAlpha(0);
        if (m_emptyFooterView)
            m_emptyFooterView->setAlpha(0);
        if (m_tableView)
            m_tableView->setAlpha(1);
        beginRefreshing();
    } else if (sender->tag() == kAdvisedFollowButtonTag) {
        pushScreen(YbQXVwCtrlAdvisedFollow::initWithDefaultNibName());
    }
}

void FriendListViewController::reloadTable()
{
    m_uiDataArray = CurTagList::instance().arrFriendGroups();
    checkIsEmpty();
    if (m_tableView)
        m_tableView->reloadData();
}

void FriendListViewController::checkIsEmpty()
{
    // Empty when no group holds anybody: the friend service always lists its default group, so a
    // user who has filed no friend gets the way to find people rather than a bare "0" header.
    m_isEmpty = std::none_of(m_uiDataArray.begin(), m_uiDataArray.end(),
                             [](const FriendGroupInfoPtr& group) { return group && group->memberCount() > 0; });
    const bool ownHeader = m_tableView && m_tableView->tableHeaderView() == m_searchFriendBar;
    if (ownHeader || !m_tableView) {
        if (m_tableView)
            m_tableView->setAlpha(m_isEmpty ? 0 : 1);
        if (m_emptyView)
            m_emptyView->setAlpha(m_isEmpty ? 1 : 0);
        return;
    }
    // A host's own header (the address book's search and categories) stays usable: the table
    // stays, and the empty state stands under that header as the table's footer.
    m_tableView->setAlpha(1);
    if (m_emptyView)
        m_emptyView->setAlpha(0);
    if (m_isEmpty && !m_emptyFooterView) {
        m_emptyFooterView = makeEmptyState(QRectF(0, 0, m_tableView->bounds().width(), kFriendListEmptyStateHeight));
        m_tableView->setTableFooterView(m_emptyFooterView);
    } else if (!m_isEmpty && m_emptyFooterView) {
        m_tableView->setTableFooterView(new UIView); // drops the empty state
    }
}

NSIndexPath FriendListViewController::pathForUid(quint64 uid) const
{
    for (int section = 0; section < m_uiDataArray.size(); ++section) {
        const qsizetype row = m_uiDataArray.at(section)->arrMember.indexOf(uid);
        if (row >= 0)
            return NSIndexPath::indexPathForRow(static_cast<int>(row), section);
    }
    return {};
}

void FriendListViewController::pushScreen(UIViewController* screen)
{
    orgPushPersonScreen(this, screen);
}

// --- Section headers ---

void FriendListViewController::clickSectionHeader(FriendListSectionHeaderView* header)
{
    m_dicFriendHeaderCache.insert(header->section(), header->arrowStatus());
    // The table drops its header views when it reloads, this one too: reload once its touch is over.
    const QPointer<FriendListViewController> guard(this);
    platform::DispatchQueue::main()->async([guard] {
        if (guard && guard->m_tableView)
            guard->m_tableView->reloadData();
    });
}

void FriendListViewController::clickSubgroup()
{
    if (const auto sns = SNSInterfaceInstance::singleton())
        pushScreen(sns->createGroupManagerViewController());
}

// --- Tables ---

bool FriendListViewController::isResultsTable(const UITableView* tableView) const
{
    return tableView && m_searchFriendController && tableView == m_searchFriendController->searchResultsTableView();
}

quint64 FriendListViewController::uidAt(const NSIndexPath& indexPath) const
{
    const FriendGroupInfoPtr group = m_uiDataArray.value(indexPath.section());
    return group ? group->arrMember.value(indexPath.row()) : 0;
}

quint64 FriendListViewController::hitUidAt(int row) const
{
    const FriendSearchResultInfoPtr found = m_searchFriendsArray.value(row);
    return found ? found->uid : 0;
}

int FriendListViewController::numberOfSectionsInTableView(UITableView* tableView)
{
    // The empty state stands for groups that hold nobody.
    if (isResultsTable(tableView))
        return 1;
    return m_isEmpty ? 0 : static_cast<int>(m_uiDataArray.size());
}

int FriendListViewController::numberOfRowsInSection(UITableView* tableView, int section)
{
    if (isResultsTable(tableView))
        return static_cast<int>(m_searchFriendsArray.size());
    const FriendGroupInfoPtr group = m_uiDataArray.value(section);
    return group && isSectionExpanded(section) ? static_cast<int>(group->memberCount()) : 0;
}

qreal FriendListViewController::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    if (isResultsTable(tableView))
        return searchCellHandler()->heightForRowAtIndexPath(tableView, indexPath,
                                                            QVariant::fromValue(m_searchFriendsArray.value(indexPath.row())));
    return kRowHeight;
}

qreal FriendListViewController::heightForHeaderInSection(UITableView* tableView, int)
{
    return isResultsTable(tableView) ? 0 : kSectionHeaderHeight;
}

UIView* FriendListViewController::viewForHeaderInSection(UITableView* tableView, int section)
{
    const FriendGroupInfoPtr group = m_uiDataArray.value(section);
    if (isResultsTable(tableView) || !group)
        return nullptr;
    // A section shown for the first time starts closed.
    if (!m_dicFriendHeaderCache.contains(section))
        m_dicFriendHeaderCache.insert(section, false);
    auto* header = new FriendListSectionHeaderView(QRectF(0, 0, tableView->bounds().width(), kSectionHeaderHeight));
    header->setSection(section);
    header->setArrowStatus(isSectionExpanded(section));
    header->setDelegate(this);
    header->setTitleWithName(group->sName, group->memberCount());
    return header;
}

UITableViewCell* FriendListViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    if (isResultsTable(tableView))
        return searchCellHandler()->cellForRowAtIndexPath(tableView, indexPath,
                                                          QVariant::fromValue(m_searchFriendsArray.value(indexPath.row())));
    auto* cell = dynamic_cast<UserCell*>(tableView->dequeueReusableCellWithIdentifier(kFriendRowIdentifier));
    if (!cell) {
        cell = new UserCell(UITableViewCellStyle::Default, kFriendRowIdentifier, UserCellButtonStyleNone);
        setTextStyle(cell->lbMemo(), kSignatureStyle);
    }
    const quint64 uid = uidAt(indexPath);
    setTextWithUid(cell->lbName(), uid);
    const QPointer<UserCell> weakCell(cell);
    setTextWithUid(cell->lbMemo(), uid, QString(), [weakCell](const DetailUserInfoPtr&) {
        if (weakCell)
            weakCell->setNeedsLayout();
    });
    setAvatarWithUid(cell->ivAvatar(), uid);
    cell->setDelegate(this);
    cell->setIndexPath(indexPath);
    cell->setNeedsLayout();
    return cell;
}

void FriendListViewController::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    const bool results = isResultsTable(tableView);
    const quint64 uid = results ? hitUidAt(indexPath.row()) : uidAt(indexPath);
    if (uid == 0)
        return;
    if (m_delegate) {
        m_delegate->friendListViewControllerDidSelectedRow(uid);
        return;
    }
    if (results)
        searchCellHandler()->didSelectRowAtIndexPath(tableView, indexPath,
                                                     QVariant::fromValue(m_searchFriendsArray.value(indexPath.row())));
    else
        pushScreen(orgPersonChatScreen(uid));
}

void FriendListViewController::userfaceDidClickWithIndexPath(const NSIndexPath& indexPath)
{
    if (m_tableView) {
        m_tableView->selectRowAtIndexPath(indexPath, false, UITableViewScrollPosition::None);
        m_tableView->deselectRowAtIndexPath(indexPath, true);
    }
    // While searching, a row beyond the hits names nobody.
    const quint64 uid = isSearching() ? hitUidAt(indexPath.row()) : uidAt(indexPath);
    if (uid == 0)
        return;
    if (m_delegate && m_delegate->answersDidSelectedUserface()) {
        if (m_searchFriendBar && m_searchFriendBar->isFirstResponder())
            m_searchFriendBar->resignFirstResponder();
        m_delegate->friendListViewControllerDidSelectedUserface(uid);
        return;
    }
    pushScreen(orgPersonHomeScreen(uid));
}
