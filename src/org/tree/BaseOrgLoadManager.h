#pragma once

#include "org/tree/OrgLoadDelegate.h"
#include "org/tree/TreeNode.h"

#include <QHash>
#include <QList>

#include <memory>
#include <mutex>
#include <optional>

// The organisation tree loader: rebuilds a screen's tree keeping what was open, finds nodes by
// key, edits a screen's display list when a branch is expanded or folded, and builds the branch
// structure (units and departments) of the current user's unit. Builds, finds and display-list
// edits run one at a time under the loader's recursive lock, normally on a background queue;
// the finished display list is handed to the delegate on the main queue.
//
// instance() answers the loader installed in the override slot (the university interface
// installs an OrgLoadManager), else a plain one, whose getTreeChildren() does nothing.
class BaseOrgLoadManager {
public:
    // The previously displayed, expanded nodes by key.
    using ExpandMap = QHash<TreeNodeKey, TreeNodePtr>;

    virtual ~BaseOrgLoadManager() = default;

    static std::shared_ptr<BaseOrgLoadManager> instance();
    static void setOverrideInstance(std::shared_ptr<BaseOrgLoadManager> loader);

    // Rebuilds the tree under the root, keeping the expanded state of the displayed nodes, and
    // hands the new display list to the delegate on the main queue (nothing once it is gone).
    void buildOrgTree(const TreeNodePtr& root, const QList<TreeNodePtr>& data, std::weak_ptr<OrgLoadDelegate> delegate);
    void rebuildOrgTree(bool refresh, const ExpandMap& expand, const TreeNodePtr& root,
                        std::weak_ptr<OrgLoadDelegate> delegate);
    // Rebuilds the node's children and those of its expanded descendants; raises the expanded
    // and people-loading flags of the branches that had them.
    void recursiveBuildOrgTree(const TreeNodePtr& node, const ExpandMap& expand, bool refresh);

    // The node the key names: the root for no key, the root's own, a fresh root's or the
    // current unit's key; otherwise the first in pre-order.
    TreeNodePtr findTreeNodeByKey(const TreeNodePtr& root, const std::optional<TreeNodeKey>& nodeKey);
    TreeNodePtr recursiveFindTreeNodeByKey(const TreeNodePtr& node, const TreeNodeKey& nodeKey);

    // After the caller has set or cleared the node's expanded flag: its children go into the
    // list after it, or its listed descendants come out of it (collapsed). A node not in the
    // list changes nothing.
    void updateDisplayNodesWhileExpanding(const TreeNodePtr& node, QList<TreeNodePtr>& list);
    void addDisplayNodesWhileExpanding(const TreeNodePtr& node, QList<TreeNodePtr>& list);
    void removeDisplayNodesWhileFolding(const TreeNodePtr& node, QList<TreeNodePtr>& list);

    // Builds the units and departments of the current user's unit under the root and answers
    // every branch, the unit first with its total count.
    QList<TreeNodePtr> getAllOrgTreeBranchNodes(const TreeNodePtr& root);
    void getVexoUOrgBranch(const TreeNodePtr& node);
    void getTreeBranchChildren_New(const TreeNodePtr& node, bool refresh);
    // The unit's departments below the unit node, each under its parent whatever the order in
    // which they are stored. A department whose parent is not in the unit (or that is its own
    // ancestor) is logged and left out with its subtree.
    void addUnitDepts(const TreeNodePtr& unitNode);

    // The title of the node a key names; "" when its record is missing.
    QString getNodeName(const TreeNodeKey& key) const;

    // Builds a node's children; nothing here.
    virtual void getTreeChildren(const TreeNodePtr& /*node*/) {}

protected:
    std::recursive_mutex m_mutex;
};
