#pragma once

#include "org/store/DeptUser.h"
#include "org/store/Guardian.h"
#include "org/store/Master.h"
#include "org/store/Student.h"
#include "org/tree/TreeNodeKey.h"

#include "user/core/DetailUserInfo.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <mutex>
#include <variant>

class TreeNode;
using TreeNodePtr = std::shared_ptr<TreeNode>;

// The record behind a person node; nothing for a branch.
using TreeNodeData = std::variant<std::monostate, DeptUserPtr, StudentPtr, GuardianPtr, MasterPtr, DetailUserInfoPtr>;

// One node of an organisation tree. A node owns its children; the link to the parent is a back
// reference. The loader builds trees on a background queue while the screens read them on the
// main thread, so every field is read and written under the node's own (recursive) lock.
class TreeNode : public std::enable_shared_from_this<TreeNode> {
public:
    static TreeNodePtr create() { return std::make_shared<TreeNode>(); }
    // The hidden root of a tree over the current user's unit, expanded and shown as root.
    static TreeNodePtr createTreeRootNode();

    TreeNodePtr nodeParent() const;
    void setNodeParent(const TreeNodePtr& parent);
    // A copy of the child list, in display order.
    QList<TreeNodePtr> arrChildren() const;

    void addChild(const TreeNodePtr& child);
    // Empties the child list; the removed children keep their parent link.
    void removeAllChild();
    bool hasChildren() const;
    int childrenCount() const;
    // The display depth: 1 for a node shown as root, else 0 without a parent, else one more
    // than the parent's.
    std::int32_t deep() const;
    std::uint64_t getUid() const { return nodeKey().qwUserId; }

    // A node of the same values: the same children and record, and a copy of the chain of
    // ancestors (which the copy keeps alive).
    TreeNodePtr copy() const;

    // Appends, in pre-order, every listed node of the subtree: one that is not hidden, has a
    // parent and is not of type 0; a node's children are visited when it is expanded.
    static void getNodes(const TreeNodePtr& node, QList<TreeNodePtr>& list);
    // The same walk through every branch, expanded or not.
    static void recurNodesCarelessExpandStatus(const TreeNodePtr& node, QList<TreeNodePtr>& list);
    // True for the current user's unit node (not for the hidden root).
    static bool isRootTreeNode(const TreeNodePtr& node);

    QString strTitle() const;
    void setStrTitle(const QString& title);
    TreeNodeData data() const;
    void setData(TreeNodeData data);
    bool bExpanded() const;
    void setBExpanded(bool expanded);
    bool bHidden() const;
    void setBHidden(bool hidden);
    bool bIsLeaf() const;
    void setBIsLeaf(bool leaf);
    bool bShowAsRoot() const;
    void setBShowAsRoot(bool showAsRoot);
    std::int32_t nNodeType() const;
    void setNNodeType(std::int32_t type);
    TreeNodeKey nodeKey() const;
    void setNodeKey(const TreeNodeKey& key);
    std::uint64_t iUserCount() const;
    void setIUserCount(std::uint64_t count);
    // Adds to the count under the node's lock.
    void addUserCount(std::uint64_t amount);
    bool canLoadUserNode() const;
    void setCanLoadUserNode(bool canLoad);

private:
    static void walk(const TreeNodePtr& node, QList<TreeNodePtr>& list, bool onlyExpanded);

    mutable std::recursive_mutex m_mutex;
    std::weak_ptr<TreeNode> m_parent;
    // A copy's copied ancestors, which nothing else holds.
    TreeNodePtr m_copiedParent;
    QList<TreeNodePtr> m_children;
    QString m_title;
    TreeNodeData m_data;
    bool m_expanded = false;
    bool m_hidden = false;
    bool m_leaf = false;
    bool m_showAsRoot = false;
    std::int32_t m_type = 0;
    TreeNodeKey m_key;
    std::uint64_t m_userCount = 0;
    bool m_canLoadUserNode = false;
};
