#include "group/controller/DeptGroupMembersViewController.h"

#include "group/controller/detail/GroupScreens.h"

#include "org/OrgInterfaceInstance.h"
#include "org/manager/BaseOrgUpdateManager.h"
#include "org/tree/OrgTreeLink.h"
#include "org/view/TreeBranchCell.h"
#include "org/view/TreeNodeCell.h"

#include "shell/core/InterfaceFactory.h"
#include "ui_framework/view/LayoutMetrics.h"
#include "user/core/CurUserInfo.h"

#include "foundation/category/CommonMethods.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/event/UiNotification.h"
#include "platform/DispatchQueue.h"

#include "uikit/CALayer.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"


namespace {

// Server categories with a tree, and the node types of their roots.
constexpr quint32 kDeptGroupCategory = 4;
constexpr quint32 kClassStudentsCategory = 5;
constexpr quint32 kClassGuardiansCategory = 6;
constexpr std::int32_t kDeptNode = 2;
constexpr std::int32_t kClassStudentsNode = 17;
constexpr std::int32_t kClassGuardiansNode = 18;

platform::DispatchQueuePtr lowQueue()
{
    return platform::DispatchQueue::global(platform::QueuePriority::Low);
}

std::shared_ptr<OrgInterfaceInstance> orgInterface()
{
    return InterfaceFactory::factory().interfaceFor<OrgInterfaceInstance>(InterfaceFactory::kOrgInterface);
}

} // namespace

// What the screen's background work holds instead of the screen.
class DeptGroupMembersViewController::Link : public OrgTreeLink<DeptGroupMembersViewController> {
public:
    using OrgTreeLink::OrgTreeLink;
};

DeptGroupMembersViewController::DeptGroupMembersViewController() : m_link(std::make_shared<Link>(this)) {}

DeptGroupMembersViewController::~DeptGroupMembersViewController()
{
    m_observers.removeAllObservers();
    if (m_memberTableView) {
        m_memberTableView->setDataSource(nullptr);
        m_memberTableView->setDelegate(nullptr);
    }
}

TreeNodePtr DeptGroupMembersViewController::makeRootNode(const GroupInfoPtr& group, std::uint32_t unitId)
{
    TreeNodePtr root = TreeNode::create();
    if (!group)
        return root;
    std::int32_t type = 0;
    TreeNodeKey key;
    switch (group->dwType) {
    case kDeptGroupCategory:
        type = kDeptNode;
        key = TreeNodeKey::makeNodeKey(kDeptNode, unitId, group->dwDeptId, 0, 0, 0);
        break;
    case kClassStudentsCategory:
        type = kClassStudentsNode;
        key = TreeNodeKey::makeNodeKey(kClassStudentsNode, unitId, 0, group->dwClassId, 0, 0);
        break;
    case kClassGuardiansCategory:
        type = kClassGuardiansNode;
        key = TreeNodeKey::makeNodeKey(kClassGuardiansNode, unitId, 0, group->dwClassId, 0, 0);
        break;
    default:
        return root;
    }
    root->setNNodeType(type);
    root->setNodeKey(key);
    root->setStrTitle(group->strName);
    root->setBIsLeaf(false);
    root->setBExpanded(true);
    root->setBShowAsRoot(true);
    root->setCanLoadUserNode(true);
    return root;
}

void DeptGroupMembersViewController::initNavigationHeader()
{
    ZqBaseViewController::initNavigationHeader();
    navigationHeader()->setupTitle(group_detail::text("GroupMemberModifyViewController_lb_Title_GroupMenber"));
    navigationHeader()->setupLeftButtonWithDefaultImage();
}

void DeptGroupMembersViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    const std::weak_ptr<Link> weak = m_link;
    const QString name = QString::number(BaseOrgUpdateManager::kOrgRefreshEvent);
    m_observers.removeObserver(name);
    m_observers.addObserverExt(name, [weak](const platform::Notification& notification) {
        const UiNotification* event = UiNotification::from(notification);
        if (!event)
            return;
        dispatch_async_counted(platform::DispatchQueue::main(), [weak, status = event->dwStatusCode()] {
            const std::shared_ptr<Link> link = weak.lock();
            if (DeptGroupMembersViewController* screen = link ? link->screen() : nullptr)
                screen->onOrgRequestFinsh(status);
        });
    });

    const QRectF bounds = view()->bounds();
    const qreal width = bounds.width();
    auto* panel = new UIView(QRectF(0, gNavigationHeaderHeight, width, kPanelHeight));
    panel->setBackgroundColor(QColor(241, 239, 239));
    m_ivFaceContent = new UIImageView(UIImage::imageNamed(QStringLiteral("face_group.png")));
    m_ivFaceContent->setFrame(QRectF(12, 17, 36, 36));
    m_ivFaceContent->layer()->setCornerRadius(2);
    panel->addSubview(m_ivFaceContent);
    const qreal nameLeft = 12 + 36 + 10;
    m_lbName = new UILabel(QRectF(nameLeft, 0, width - nameLeft - 10, kPanelHeight));
    m_lbName->setNumberOfLines(3);
    m_lbName->setLineBreakMode(NSLineBreakMode::ByWordWrapping);
    m_lbName->setFont(UIFont::systemFontOfSize(18));
    m_lbName->setTextColor(QColor(94, 80, 67));
    m_lbName->setBackgroundColor(Qt::transparent);
    m_lbName->setText(m_groupInfo ? m_groupInfo->strName : QString());
    panel->addSubview(m_lbName);
    view()->addSubview(panel);

    const qreal top = gNavigationHeaderHeight + kPanelHeight;
    m_memberTableView = new UITableView(QRectF(0, top, width, bounds.height() - top), UITableViewStyle::Plain);
    m_memberTableView->setBackgroundColor(QColor(241, 239, 239));
    m_memberTableView->setTableFooterView(new UIView);
    m_memberTableView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    m_memberTableView->setDataSource(this);
    m_memberTableView->setDelegate(this);
    view()->addSubview(m_memberTableView);

    buildTree();
}

void DeptGroupMembersViewController::buildTree()
{
    if (!m_groupInfo)
        return;
    m_arrOrg.clear();
    m_link->edit([](QList<TreeNodePtr>& working) { working.clear(); });
    m_tree = makeRootNode(m_groupInfo, CurUserInfo::instance().dwUnitId());
    dispatch_async_counted(lowQueue(), [weak = std::weak_ptr<Link>(m_link), tree = m_tree] {
        const std::shared_ptr<Link> link = weak.lock();
        const auto org = orgInterface();
        if (link && org)
            org->buildOrgTree(tree, link->workingList(), link);
    });
}

void DeptGroupMembersViewController::doFinishBuildOrgTree(const QList<TreeNodePtr>& displayNodes)
{
    if (displayNodes.isEmpty())
        return;
    const auto [nodes, sequence] = m_link->edit([&displayNodes](QList<TreeNodePtr>& working) { working = displayNodes; });
    applyDisplayList(nodes, sequence);
}

void DeptGroupMembersViewController::applyDisplayList(const QList<TreeNodePtr>& nodes, std::uint64_t sequence)
{
    // Background edits may come back out of order; a later one already shown wins.
    if (sequence <= m_shownSequence)
        return;
    m_shownSequence = sequence;
    m_arrOrg = nodes;
    if (m_memberTableView)
        m_memberTableView->reloadData();
}

void DeptGroupMembersViewController::onExpand(const TreeNodePtr& node)
{
    if (!node)
        return;
    dispatch_async_counted(lowQueue(), [weak = std::weak_ptr<Link>(m_link), node] {
        if (const auto org = orgInterface())
            Link::openBranch(weak, *org, node);
    });
}

void DeptGroupMembersViewController::reloadTableBranchCellByNodeKey(const TreeNodeKey& key)
{
    if (!m_memberTableView)
        return;
    for (int row = 0; row < m_arrOrg.size(); ++row) {
        const TreeNodePtr& node = m_arrOrg.at(row);
        if (node->bIsLeaf() || !node->nodeKey().isEqualNodeKey(key))
            continue;
        if (auto* cell = dynamic_cast<TreeBranchCell*>(
                m_memberTableView->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0))))
            cell->updateExpandIcon();
    }
}

void DeptGroupMembersViewController::onOrgRequestFinsh(std::int64_t status)
{
    if (status != 200 || !m_tree)
        return;
    // The same root and display list: the open branches stay open.
    dispatch_async_counted(lowQueue(), [weak = std::weak_ptr<Link>(m_link), tree = m_tree] {
        const std::shared_ptr<Link> link = weak.lock();
        const auto org = orgInterface();
        if (link && org)
            org->buildOrgTree(tree, link->workingList(), link);
    });
}

// --- Rows ---

int DeptGroupMembersViewController::numberOfRowsInSection(UITableView*, int)
{
    return static_cast<int>(m_arrOrg.size());
}

qreal DeptGroupMembersViewController::heightForRowAtIndexPath(UITableView*, const NSIndexPath& indexPath)
{
    const TreeNodePtr node = m_arrOrg.value(indexPath.row());
    return node && node->bIsLeaf() ? kLeafHeight : kBranchHeight;
}

UITableViewCell* DeptGroupMembersViewController::cellForRowAtIndexPath(UITableView* tableView,
                                                                       const NSIndexPath& indexPath)
{
    const TreeNodePtr node = m_arrOrg.value(indexPath.row());
    return dequeueTreeNodeCell(tableView, indexPath, node, this);
}

void DeptGroupMembersViewController::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    const TreeNodePtr node = m_arrOrg.value(indexPath.row());
    if (!node)
        return;
    if (!node->bIsLeaf()) {
        node->setBExpanded(!node->bExpanded());
        onExpand(node);
        return;
    }
    const std::uint64_t uid = node->nodeKey().qwUserId;
    if (CommonMethods::isMySelf(uid)) {
        pushHome(node);
        return;
    }
    group_detail::pushScreen(this, group_detail::personChatScreen(uid, 0));
}

void DeptGroupMembersViewController::treeLeafDidClickUserfaceWithIndexPath(const NSIndexPath& indexPath)
{
    const TreeNodePtr node = m_arrOrg.value(indexPath.row());
    if (!node || !m_memberTableView)
        return;
    m_memberTableView->selectRowAtIndexPath(indexPath, false, UITableViewScrollPosition::None);
    m_memberTableView->deselectRowAtIndexPath(indexPath, true);
    pushHome(node);
}

void DeptGroupMembersViewController::pushHome(const TreeNodePtr& node)
{
    group_detail::pushScreen(this, group_detail::personHomeScreen(node->nodeKey().qwUserId, node->strTitle()));
}
