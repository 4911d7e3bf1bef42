#include "org/tree/TreeNode.h"

#include "user/core/CurUserInfo.h"

#include "platform/Bundle.h"

using Lock = std::lock_guard<std::recursive_mutex>;

TreeNodePtr TreeNode::createTreeRootNode()
{
    TreeNodePtr root = create();
    root->m_title = platform::localizedString(QStringLiteral("OrgListView_tree_Title_Root"));
    root->m_hidden = true;
    root->m_expanded = true;
    root->m_showAsRoot = true;
    root->m_key = TreeNodeKey::makeNodeKey(0, CurUserInfo::instance().dwUnitId(), 0, 0, 0, 0);
    return root;
}

TreeNodePtr TreeNode::nodeParent() const
{
    Lock lock(m_mutex);
    if (TreeNodePtr parent = m_parent.lock())
        return parent;
    return m_copiedParent;
}

void TreeNode::setNodeParent(const TreeNodePtr& parent)
{
    Lock lock(m_mutex);
    m_parent = parent;
    m_copiedParent.reset();
}

QList<TreeNodePtr> TreeNode::arrChildren() const
{
    Lock lock(m_mutex);
    return m_children;
}

void TreeNode::addChild(const TreeNodePtr& child)
{
    // The child's lock is not taken under ours: deep() takes a child's lock before its parent's.
    child->setNodeParent(shared_from_this());
    Lock lock(m_mutex);
    m_children.append(child);
}

void TreeNode::removeAllChild()
{
    Lock lock(m_mutex);
    m_children.clear();
}

bool TreeNode::hasChildren() const
{
    Lock lock(m_mutex);
    return !m_children.isEmpty();
}

int TreeNode::childrenCount() const
{
    Lock lock(m_mutex);
    return int(m_children.size());
}

std::int32_t TreeNode::deep() const
{
    if (bShowAsRoot())
        return 1;
    const TreeNodePtr parent = nodeParent();
    return parent ? parent->deep() + 1 : 0;
}

TreeNodePtr TreeNode::copy() const
{
    Lock lock(m_mutex);
    TreeNodePtr node = create();
    if (const TreeNodePtr parent = nodeParent())
        node->m_copiedParent = parent->copy();
    node->m_children = m_children;
    node->m_title = m_title;
    node->m_data = m_data;
    node->m_expanded = m_expanded;
    node->m_hidden = m_hidden;
    node->m_leaf = m_leaf;
    node->m_showAsRoot = m_showAsRoot;
    node->m_type = m_type;
    node->m_key = m_key;
    node->m_userCount = m_userCount;
    node->m_canLoadUserNode = m_canLoadUserNode;
    return node;
}

void TreeNode::walk(const TreeNodePtr& node, QList<TreeNodePtr>& list, bool onlyExpanded)
{
    if (!node->bHidden() && node->nodeParent() && node->nNodeType() != 0)
        list.append(node);
    if (onlyExpanded && !node->bExpanded())
        return;
    for (const TreeNodePtr& child : node->arrChildren())
        walk(child, list, onlyExpanded);
}

void TreeNode::getNodes(const TreeNodePtr& node, QList<TreeNodePtr>& list)
{
    walk(node, list, true);
}

void TreeNode::recurNodesCarelessExpandStatus(const TreeNodePtr& node, QList<TreeNodePtr>& list)
{
    walk(node, list, false);
}

bool TreeNode::isRootTreeNode(const TreeNodePtr& node)
{
    return node && node->nodeKey() == TreeNodeKey::makeCurrentUnitNodeKey();
}

QString TreeNode::strTitle() const
{
    Lock lock(m_mutex);
    return m_title;
}

void TreeNode::setStrTitle(const QString& title)
{
    Lock lock(m_mutex);
    m_title = title;
}

TreeNodeData TreeNode::data() const
{
    Lock lock(m_mutex);
    return m_data;
}

void TreeNode::setData(TreeNodeData data)
{
    Lock lock(m_mutex);
    m_data = std::move(data);
}

bool TreeNode::bExpanded() const
{
    Lock lock(m_mutex);
    return m_expanded;
}

void TreeNode::setBExpanded(bool expanded)
{
    Lock lock(m_mutex);
    m_expanded = expanded;
}

bool TreeNode::bHidden() const
{
    Lock lock(m_mutex);
    return m_hidden;
}

void TreeNode::setBHidden(bool hidden)
{
    Lock lock(m_mutex);
    m_hidden = hidden;
}

bool TreeNode::bIsLeaf() const
{
    Lock lock(m_mutex);
    return m_leaf;
}

void TreeNode::setBIsLeaf(bool leaf)
{
    Lock lock(m_mutex);
    m_leaf = leaf;
}

bool TreeNode::bShowAsRoot() const
{
    Lock lock(m_mutex);
    return m_showAsRoot;
}

void TreeNode::setBShowAsRoot(bool showAsRoot)
{
    Lock lock(m_mutex);
    m_showAsRoot = showAsRoot;
}

std::int32_t TreeNode::nNodeType() const
{
    Lock lock(m_mutex);
    return m_type;
}

void TreeNode::setNNodeType(std::int32_t type)
{
    Lock lock(m_mutex);
    m_type = type;
}

TreeNodeKey TreeNode::nodeKey() const
{
    Lock lock(m_mutex);
    return m_key;
}

void TreeNode::setNodeKey(const TreeNodeKey& key)
{
    Lock lock(m_mutex);
    m_key = key;
}

std::uint64_t TreeNode::iUserCount() const
{
    Lock lock(m_mutex);
    return m_userCount;
}

void TreeNode::setIUserCount(std::uint64_t count)
{
    Lock lock(m_mutex);
    m_userCount = count;
}

void TreeNode::addUserCount(std::uint64_t amount)
{
    Lock lock(m_mutex);
    m_userCount += amount;
}

bool TreeNode::canLoadUserNode() const
{
    Lock lock(m_mutex);
    return m_canLoadUserNode;
}

void TreeNode::setCanLoadUserNode(bool canLoad)
{
    Lock lock(m_mutex);
    m_canLoadUserNode = canLoad;
}
