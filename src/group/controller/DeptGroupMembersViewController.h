#pragma once

#include "group/core/GroupInfo.h"

#include "org/tree/OrgLoadDelegate.h"
#include "org/tree/TreeNode.h"
#include "org/view/TreeLeafCell.h"

#include "ui_framework/controller/ZqBaseViewController.h"

#include "foundation/event/NotificationObservers.h"

#include "uikit/UITableView.h"

#include <QList>
#include <QPointer>

#include <memory>

class UIImageView;
class UILabel;
class UiNotification;
template<typename Screen>
class OrgTreeLink;

// The members of a department or class group, read from the school's organisation directory:
// a foldable tree rooted at the department (category 4), at a class's students and teachers
// (5) or at a class's teachers and guardians (6), under a panel with the group's picture and
// name. Other categories keep a blank root. Nothing changes here; a person's row opens a chat
// (one's own row the home page), an avatar the person's home page. The tree is built on a
// background queue and again after each successful organisation update. Main thread.
class DeptGroupMembersViewController : public ZqBaseViewController,
                                       public UITableViewDataSource,
                                       public UITableViewDelegate,
                                       public TreeLeafCellDelegate {
public:
    static constexpr qreal kPanelHeight = 70;
    static constexpr qreal kLeafHeight = 57;
    static constexpr qreal kBranchHeight = 44;

    DeptGroupMembersViewController();
    ~DeptGroupMembersViewController() override;

    const GroupInfoPtr& groupInfo() const { return m_groupInfo; }
    // Set by the opener before the view loads.
    void setGroupInfo(const GroupInfoPtr& group) { m_groupInfo = group; }
    UIImageView* ivFaceContent() const { return m_ivFaceContent; }
    UILabel* lbName() const { return m_lbName; }
    UITableView* memberTableView() const { return m_memberTableView; }
    const TreeNodePtr& tree() const { return m_tree; }
    // The rows, in order.
    const QList<TreeNodePtr>& arrOrg() const { return m_arrOrg; }

    // The root of the group's tree for its category: a blank node for other categories.
    static TreeNodePtr makeRootNode(const GroupInfoPtr& group, std::uint32_t unitId);

    void viewDidLoad() override;
    void initNavigationHeader() override;
    void doFinishBuildOrgTree(const QList<TreeNodePtr>& displayNodes);
    // After the branch's expanded flag was flipped: loads its children once, then shows or
    // hides them.
    void onExpand(const TreeNodePtr& node);
    void reloadTableBranchCellByNodeKey(const TreeNodeKey& key);
    void onOrgRequestFinsh(std::int64_t status);

    int numberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void treeLeafDidClickUserfaceWithIndexPath(const NSIndexPath& indexPath) override;

    // What background work holds instead of the screen (internal).
    class Link;

private:
    friend class OrgTreeLink<DeptGroupMembersViewController>;

    // Builds the tree from a new root and an empty display list.
    void buildTree();
    void applyDisplayList(const QList<TreeNodePtr>& nodes, std::uint64_t sequence);
    void pushHome(const TreeNodePtr& node);

    GroupInfoPtr m_groupInfo;
    QPointer<UIImageView> m_ivFaceContent;
    QPointer<UILabel> m_lbName;
    QPointer<UITableView> m_memberTableView;
    TreeNodePtr m_tree;
    QList<TreeNodePtr> m_arrOrg;
    std::uint64_t m_shownSequence = 0;
    std::shared_ptr<Link> m_link;
    NotificationObservers m_observers;
};
