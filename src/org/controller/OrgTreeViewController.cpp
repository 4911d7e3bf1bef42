#include "org/controller/OrgTreeViewController.h"

#include "org/tree/BaseOrgLoadManager.h"
#include "org/view/TreeBranchCell.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIView.h"

namespace {

constexpr qint32 kChooserSingleChoice = 0;

} // namespace

OrgTreeViewController::OrgTreeViewController(const std::optional<TreeNodeKey>& key)
    : m_treeNodeKeySelected(key.value_or(TreeNodeKey::makeCurrentUnitNodeKey()))
{
}

OrgTreeViewController::~OrgTreeViewController()
{
    prepareDismissViewController();
}

void OrgTreeViewController::initData()
{
    ZqBaseViewController::initData();
    m_isLoading = false;
    loadData();
}

void OrgTreeViewController::loadData()
{
    if (m_isLoading)
        return;
    m_isLoading = true;
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Low),
                           [weak = std::weak_ptr<Link>(m_link)] {
        if (weak.expired())
            return;
        const TreeNodePtr root = TreeNode::createTreeRootNode();
        const QList<TreeNodePtr> branches = BaseOrgLoadManager::instance()->getAllOrgTreeBranchNodes(root);
        dispatch_async_counted(platform::DispatchQueue::main(), [weak, root, branches] {
            if (const std::shared_ptr<Link> link = weak.lock())
                link->screen->finishLoading(root, branches);
        });
    });
}

void OrgTreeViewController::finishLoading(const TreeNodePtr& root, const QList<TreeNodePtr>& branches)
{
    m_isLoading = false;
    m_rootTreeNode = root;
    if (m_progressHub)
        m_progressHub->hide(true);
    if (branches.isEmpty())
        return;
    m_arrOrg = branches;
    if (m_orgTableView)
        m_orgTableView->reloadData();
}

bool OrgTreeViewController::isSelected(const TreeNodeKey& key) const
{
    return key.isEqualNodeKey(m_treeNodeKeySelected);
}

void OrgTreeViewController::onCheck(const TreeNodePtr& node)
{
    if (m_delegate)
        m_delegate->didSelectTreeNode(node);
    leftHeaderButtonClick(nullptr);
}

void OrgTreeViewController::onExpand(const TreeNodePtr& node)
{
    onCheck(node);
}

void OrgTreeViewController::prepareDismissViewController()
{
    if (!m_orgTableView)
        return;
    m_orgTableView->setDelegate(nullptr);
    m_orgTableView->setDataSource(nullptr);
    m_orgTableView->removeFromSuperview();
    m_orgTableView->deleteLater();
    m_orgTableView = nullptr;
}

void OrgTreeViewController::initNavigationHeader()
{
    ZqBaseViewController::initNavigationHeader();
    navigationHeader()->setupTitle(platform::localizedString(QStringLiteral("OrgTreeViewController_lb_Title")));
    navigationHeader()->setupLeftButtonWithDefaultImage();
}

void OrgTreeViewController::initContentView()
{
    ZqBaseViewController::initContentView();
    UIView* root = view();
    root->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    const QRectF bounds = root->bounds();
    m_orgTableView = new UITableView(
        QRectF(0, gNavigationHeaderHeight, bounds.width(), bounds.height() - gNavigationHeaderHeight));
    m_orgTableView->setBackgroundColor(Qt::transparent);
    m_orgTableView->setTableFooterView(new UIView);
    m_orgTableView->setDataSource(this);
    m_orgTableView->setDelegate(this);
    root->addSubview(m_orgTableView);

    m_progressHub = new HUDPanelView(root);
    m_progressHub->setLabelText(platform::localizedString(QStringLiteral("OrgTreeViewController_hud_Msg_LoadOrgTree")));
    root->addSubview(m_progressHub);
    root->bringSubviewToFront(m_progressHub);
    if (m_isLoading)
        m_progressHub->show(true);
    else
        m_progressHub->hide(false);
}

void OrgTreeViewController::viewDidDisappear(bool animated)
{
    if (isBeingDismissed() || isMovingFromParentViewController())
        prepareDismissViewController();
    ZqBaseViewController::viewDidDisappear(animated);
}

int OrgTreeViewController::numberOfRowsInSection(UITableView* /*tableView*/, int /*section*/)
{
    return int(m_arrOrg.size());
}

qreal OrgTreeViewController::heightForRowAtIndexPath(UITableView* /*tableView*/, const NSIndexPath& /*indexPath*/)
{
    return kRowHeight;
}

UITableViewCell* OrgTreeViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    const TreeNodePtr node = m_arrOrg.value(indexPath.row());
    auto* cell = dynamic_cast<CheckedTreeBranchCell*>(tableView->dequeueReusableCellWithIdentifier(kReuseIdentifier));
    if (!cell) {
        cell = new CheckedTreeBranchCell(UITableViewCellStyle::Default, kReuseIdentifier);
        cell->setEbuttonStyle(kChooserSingleChoice);
    }
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    if (node) {
        cell->setTreeNode(node);
        cell->doSelect(isSelected(node->nodeKey()));
    }
    return cell;
}

void OrgTreeViewController::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row() < 0 || indexPath.row() >= m_arrOrg.size())
        return;
    for (UITableViewCell* visible : tableView->visibleCells()) {
        if (auto* cell = dynamic_cast<CheckedTreeBranchCell*>(visible))
            cell->doSelect(false);
    }
    if (auto* cell = dynamic_cast<CheckedTreeBranchCell*>(tableView->cellForRowAtIndexPath(indexPath)))
        cell->doSelect(true);
    onCheck(m_arrOrg.at(indexPath.row()));
}
