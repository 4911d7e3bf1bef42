#include "org/controller/OrgListViewController.h"

#include "org/OrgInterfaceInstance.h"
#include "org/controller/detail/OrgListLink.h"
#include "org/manager/BaseOrgUpdateManager.h"
#include "org/tree/BaseOrgLoadManager.h"
#include "org/view/PersonScreens.h"
#include "org/view/TreeBranchCell.h"
#include "org/view/TreeNodeCell.h"

#include "foundation/category/CommonMethods.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/event/UiNotification.h"
#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "ui_framework/controller/ZqBaseCellHandler.h"
#include "ui_framework/pull_refresh/TovanePullToRefreshView.h"
#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"
#include "user/core/CurUserInfo.h"
#include "user/net/UserNet.h"

#include "uikit/UIView.h"

namespace {

platform::DispatchQueuePtr lowQueue()
{
    return platform::DispatchQueue::global(platform::QueuePriority::Low);
}

// Rebuilds the tree keeping what is open; the loader answers the link on the main queue.
void buildTree(const TreeNodePtr& tree, const std::shared_ptr<OrgListLink>& link)
{
    BaseOrgLoadManager::instance()->buildOrgTree(tree, link->workingList(), link);
}

} // namespace

OrgListViewController::OrgListViewController(const QRectF& frame) : m_link(std::make_shared<OrgListLink>(this))
{
    view()->setFrame(frame);
    m_isShowLoading = false;
}

OrgListViewController::~OrgListViewController()
{
    unregistNotificationHandler();
    if (m_orgTableView) {
        m_orgTableView->setDelegate(nullptr);
        m_orgTableView->setDataSource(nullptr);
    }
    if (m_searchOrgBar)
        m_searchOrgBar->setDelegate(nullptr);
    releaseSearchCtrl();
}

void OrgListViewController::viewInit()
{
    UIView* root = view();
    root->setBackgroundColor(QColor(241, 239, 239));
    registNotificationHandler();

    const QRectF bounds(0, 0, root->frame().width(), root->frame().height());
    m_orgTableView = new UITableView(bounds);
    m_orgTableView->setDataSource(this);
    m_orgTableView->setDelegate(this);
    m_orgTableView->setBackgroundColor(Qt::transparent);
    m_orgTableView->setTableFooterView(new UIView);
    m_orgTableView->setTag(kTreeTableTag);
    root->addSubview(m_orgTableView);

    const QPointer<OrgListViewController> screen(this);
    zq_addPullToRefreshWithActionHandler(m_orgTableView, [screen](ZqRefreshControl*) {
        if (screen)
            screen->refreshOrgTree();
    });
    zq_refreshControl(m_orgTableView)->setContainView(TovanePullToRefreshView::create(TovanePullToRefreshView::TypeCircle));

    m_searchOrgBar = new UISearchBar(QRectF(0, 0, bounds.width(), 44));
    m_searchOrgBar->setDelegate(this);
    m_searchOrgBar->setClipsToBounds(true);
    m_searchOrgBar->setPlaceholder(platform::localizedString(QStringLiteral("AddrBookView_Common_search_Placeholder")));
    m_searchOrgBar->setTintColor(Qt::white);
    createSearchCtrl();
    m_orgTableView->setTableHeaderView(m_searchOrgBar);

    m_arrOrg.clear();
    m_tree = TreeNode::createTreeRootNode();
    initData();
}

void OrgListViewController::viewDidAppear(bool animated)
{
    UIViewController::viewDidAppear(animated);
    if (BaseOrgUpdateManager::instance()->isUpdatingUnit() && !m_isShowLoading && m_orgTableView)
        zq_beginRefreshing(m_orgTableView);
    if (m_searchController && m_searchController->isActive() && m_searchOrgBar)
        m_searchOrgBar->becomeFirstResponder();
}

void OrgListViewController::initData()
{
    dispatch_async_counted(lowQueue(), [weak = std::weak_ptr<OrgListLink>(m_link), tree = m_tree] {
        if (const std::shared_ptr<OrgListLink> link = weak.lock())
            buildTree(tree, link);
    });
}

void OrgListViewController::doFinishBuildOrgTree(const QList<TreeNodePtr>& displayNodes)
{
    if (!displayNodes.isEmpty()) {
        const auto [nodes, sequence] = m_link->edit([&displayNodes](QList<TreeNodePtr>& working) { working = displayNodes; });
        applyDisplayList(nodes, sequence);
    }
    endRefreshing();
}

void OrgListViewController::applyDisplayList(const QList<TreeNodePtr>& nodes, std::uint64_t sequence)
{
    // Background edits may come back out of order; a later one already shown wins.
    if (sequence <= m_shownSequence)
        return;
    m_shownSequence = sequence;
    m_arrOrg = nodes;
    if (m_orgTableView)
        m_orgTableView->reloadData();
}

void OrgListViewController::endRefreshing()
{
    if (m_orgTableView)
        zq_endRefreshing(m_orgTableView);
}

void OrgListViewController::refreshOrgTree()
{
    if (m_searchController && m_searchController->isActive())
        return;
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Default), [] {
        // The toast goes to the main queue; the forced update is asked for even offline, and
        // its event ends the animation.
        CommonMethods::isNetworkAvaible(true);
        const std::shared_ptr<BaseOrgUpdateManager> manager = BaseOrgUpdateManager::instance();
        if (manager->isUpdatingUnit())
            return;
        manager->prepareForceUpdateData();
        dispatch_async_counted(lowQueue(), [manager] { manager->updateOrg(); });
    });
}

void OrgListViewController::onExpand(const TreeNodePtr& node)
{
    if (!node)
        return;
    dispatch_async_counted(lowQueue(), [weak = std::weak_ptr<OrgListLink>(m_link), node] {
        OrgListLink::openBranch(weak, *BaseOrgLoadManager::instance(), node);
    });
}

void OrgListViewController::reloadTableBranchCellByNodeKey(const TreeNodeKey& key)
{
    if (!m_orgTableView)
        return;
    for (int row = 0; row < m_arrOrg.size(); ++row) {
        const TreeNodePtr& node = m_arrOrg.at(row);
        if (node->bIsLeaf() || node->nodeKey() != key)
            continue;
        if (auto* cell = dynamic_cast<TreeBranchCell*>(m_orgTableView->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0))))
            cell->updateExpandIcon();
    }
}

void OrgListViewController::onClose()
{
    releaseSearchCtrl();
}

// --- Events ---

void OrgListViewController::registNotificationHandler()
{
    observeOnMain(BaseOrgUpdateManager::kOrgRefreshEvent, &OrgListViewController::onOrgRequestFinsh);
    observeOnMain(UserNet::kEventProfileChanged, &OrgListViewController::onReceiveUserInfoChange);
}

void OrgListViewController::observeOnMain(std::uint32_t eventId, EventHandler handler)
{
    // The event may come on any thread; the screen is reached on the main queue only.
    const std::weak_ptr<OrgListLink> weak = m_link;
    m_observers.addObserverExt(QString::number(eventId), [weak, handler](const platform::Notification& notification) {
        const UiNotification* event = UiNotification::from(notification);
        if (!event)
            return;
        dispatch_async_counted(platform::DispatchQueue::main(), [weak, handler, event = *event] {
            if (const std::shared_ptr<OrgListLink> link = weak.lock()) {
                if (OrgListViewController* screen = link->screen())
                    handler(*screen, event);
            }
        });
    });
}

void OrgListViewController::unregistNotificationHandler()
{
    m_observers.removeAllObservers();
}

void OrgListViewController::onOrgRequestFinsh(const UiNotification& event)
{
    m_isShowLoading = false;
    if (event.dwStatusCode() == 200) {
        initData();
        return;
    }
    endRefreshing();
}

void OrgListViewController::onReceiveUserInfoChange(const UiNotification& event)
{
    if (event.dwStatusCode() != 200)
        return;
    dispatch_async_counted(lowQueue(), [weak = std::weak_ptr<OrgListLink>(m_link), tree = m_tree] {
        const std::shared_ptr<OrgListLink> link = weak.lock();
        // The update's own event rebuilds the tree when it ends.
        if (!link || BaseOrgUpdateManager::instance()->isUpdatingUnit())
            return;
        buildTree(tree, link);
    });
}

// --- Tree table ---

bool OrgListViewController::isResultsTable(const UITableView* tableView) const
{
    return m_searchController && tableView && tableView == m_searchController->searchResultsTableView();
}

int OrgListViewController::numberOfRowsInSection(UITableView* tableView, int /*section*/)
{
    return int(isResultsTable(tableView) ? m_searchResultArray.size() : m_arrOrg.size());
}

qreal OrgListViewController::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    if (isResultsTable(tableView)) {
        const QVariant entry = m_searchResultArray.value(indexPath.row());
        if (entry.typeId() == QMetaType::QString)
            return kLeafHeight;
        return searchCellHandler()->heightForRowAtIndexPath(tableView, indexPath, entry);
    }
    const TreeNodePtr node = m_arrOrg.value(indexPath.row());
    return node && node->bIsLeaf() ? kLeafHeight : kBranchHeight;
}

UITableViewCell* OrgListViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    if (isResultsTable(tableView))
        return searchCellForEntry(tableView, indexPath, m_searchResultArray.value(indexPath.row()));
    return treeCellForNode(tableView, indexPath, m_arrOrg.value(indexPath.row()));
}

UITableViewCell* OrgListViewController::treeCellForNode(UITableView* tableView, const NSIndexPath& indexPath,
                                                         const TreeNodePtr& node)
{
    return dequeueTreeNodeCell(tableView, indexPath, node, this);
}

void OrgListViewController::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (isResultsTable(tableView)) {
        if (indexPath.row() < 0 || indexPath.row() >= m_searchResultArray.size())
            return;
        const QVariant entry = m_searchResultArray.at(indexPath.row());
        if (entry.typeId() == QMetaType::QString) {
            netSearchUser(indexPath);
            return;
        }
        didSelectSearchResult(tableView, indexPath, entry);
        return;
    }
    if (indexPath.row() < 0 || indexPath.row() >= m_arrOrg.size())
        return;
    const TreeNodePtr node = m_arrOrg.at(indexPath.row());
    if (!node->bIsLeaf()) {
        node->setBExpanded(!node->bExpanded());
        onExpand(node);
        return;
    }
    didSelectLeaf(indexPath, node);
}

void OrgListViewController::didSelectLeaf(const NSIndexPath& /*indexPath*/, const TreeNodePtr& node)
{
    const std::uint64_t uid = node->nodeKey().qwUserId;
    if (m_delegate && m_delegate->answersDidSelectedLeafWithUid()) {
        resignSearchBar();
        m_delegate->orgListViewDidSelectedLeafWithUid(uid);
        return;
    }
    pushScreen(orgPersonScreen(uid));
}

void OrgListViewController::treeLeafDidClickUserfaceWithIndexPath(const NSIndexPath& indexPath)
{
    // The row is read against the list of the table that shows: the results while searching
    // with text, else the tree (text left in a closed bar does not count).
    const bool searching = m_searchController && m_searchController->isActive() && m_searchOrgBar &&
                           !m_searchOrgBar->text().isEmpty();
    std::uint64_t uid = 0;
    const int row = indexPath.row();
    if (searching) {
        if (row < 0 || row >= m_searchResultArray.size())
            return;
        const QVariant entry = m_searchResultArray.at(row);
        if (!entry.canConvert<OrgSearchResultInfoPtr>())
            return;
        uid = entry.value<OrgSearchResultInfoPtr>()->uid;
    } else {
        if (row < 0 || row >= m_arrOrg.size())
            return;
        uid = m_arrOrg.at(row)->nodeKey().qwUserId;
    }
    if (m_delegate && m_delegate->answersDidClickUserface()) {
        resignSearchBar();
        m_delegate->orgListViewDidClickUserface(uid);
        return;
    }
    pushScreen(orgPersonHomeScreen(uid));
}

void OrgListViewController::userfaceDidClickWithIndexPath(const NSIndexPath& indexPath)
{
    treeLeafDidClickUserfaceWithIndexPath(indexPath);
}

void OrgListViewController::resignSearchBar()
{
    if (m_searchOrgBar && m_searchOrgBar->isFirstResponder())
        m_searchOrgBar->resignFirstResponder();
}

void OrgListViewController::pushScreen(UIViewController* screen)
{
    orgPushPersonScreen(this, screen);
}
