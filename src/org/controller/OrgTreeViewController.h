#pragma once

#include "org/tree/TreeNode.h"
#include "org/tree/TreeNodeKey.h"

#include "ui_framework/controller/ZqBaseViewController.h"

#include "uikit/UITableView.h"

#include <QList>
#include <QPointer>

#include <memory>
#include <optional>

#include "ui_framework/hud/HUDPanelView.h"

// Hears the branch chosen in an organisation tree chooser. Main thread.
class OrgTreeViewControllerDelegate {
public:
    virtual ~OrgTreeViewControllerDelegate() = default;
    virtual void didSelectTreeNode(const TreeNodePtr& node) = 0;
};

// Lets another feature choose one unit or department of the school (the ranking and photo-wall
// filters): the current user's unit and every department and sub-unit below it, indented by
// depth, with a single-choice mark on the branch chosen before. A tap hands the branch to the
// delegate and goes back; going back with the header button hands nothing.
//
// The rows are built on the low-priority global queue when the screen is made (before its view
// exists) and handed to the main thread; the marked key never changes while the screen is open.
// Main thread.
class OrgTreeViewController : public ZqBaseViewController, public UITableViewDataSource, public UITableViewDelegate {
public:
    static constexpr qreal kRowHeight = 44;
    static inline const QString kReuseIdentifier = QStringLiteral("TreeBranchCell");

    // Made through ZqBaseViewController::create<OrgTreeViewController>(key): no key marks the
    // current user's unit.
    ~OrgTreeViewController() override;

    OrgTreeViewControllerDelegate* delegate() const { return m_delegate; }
    // Not owned; the delegate outlives the screen or clears this first.
    void setDelegate(OrgTreeViewControllerDelegate* delegate) { m_delegate = delegate; }

    UITableView* orgTableView() const { return m_orgTableView; }
    const QList<TreeNodePtr>& arrOrg() const { return m_arrOrg; }
    const TreeNodePtr& rootTreeNode() const { return m_rootTreeNode; }
    const TreeNodeKey& treeNodeKeySelected() const { return m_treeNodeKeySelected; }
    bool isLoading() const { return m_isLoading; }
    HUDPanelView* progressHub() const { return m_progressHub; }

    // Builds the rows in the background; does nothing while a load runs.
    void loadData();
    bool isSelected(const TreeNodeKey& key) const;
    // Hands the branch to the delegate, then goes back.
    void onCheck(const TreeNodePtr& node);
    void onExpand(const TreeNodePtr& node);
    // Detaches and drops the table.
    void prepareDismissViewController() override;

    void initData() override;
    void initNavigationHeader() override;
    void initContentView() override;
    void viewDidDisappear(bool animated) override;

    int numberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

protected:
    explicit OrgTreeViewController(const std::optional<TreeNodeKey>& key = std::nullopt);
    friend class ZqBaseViewController;

private:
    void finishLoading(const TreeNodePtr& root, const QList<TreeNodePtr>& branches);

    QPointer<UITableView> m_orgTableView;
    QList<TreeNodePtr> m_arrOrg;
    TreeNodePtr m_rootTreeNode;
    TreeNodeKey m_treeNodeKeySelected;
    bool m_isLoading = false;
    QPointer<HUDPanelView> m_progressHub; // owned by the view
    OrgTreeViewControllerDelegate* m_delegate = nullptr;
    // What the background load holds instead of the screen: gone with the screen.
    struct Link {
        OrgTreeViewController* screen; // main thread only
    };
    std::shared_ptr<Link> m_link = std::make_shared<Link>(Link{this});
};
