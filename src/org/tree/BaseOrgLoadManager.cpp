#include "org/tree/BaseOrgLoadManager.h"

#include "org/store/ClassDao.h"
#include "org/store/DeptDao.h"
#include "org/store/OrgDao.h"
#include "org/tree/detail/NodeBuilding.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "platform/DispatchQueue.h"
#include "platform/Format.h"

#include <QSet>

using namespace org_tree;
using Lock = std::lock_guard<std::recursive_mutex>;

namespace {

std::mutex g_loaderSlotMutex;
std::shared_ptr<BaseOrgLoadManager> g_loaderOverride;

// Branches whose expanded state a rebuild carries over.
bool keepsExpansion(std::int32_t type)
{
    switch (type) {
    case kRootNode:
    case kUnitNode:
    case kDeptNode:
    case kClassRootNode:
    case kClassNode:
    case kStudentGroupNode:
    case kGuardianGroupNode:
    case kTeacherGroupNode:
        return true;
    default:
        return false;
    }
}

} // namespace

std::shared_ptr<BaseOrgLoadManager> BaseOrgLoadManager::instance()
{
    {
        std::lock_guard lock(g_loaderSlotMutex);
        if (g_loaderOverride)
            return g_loaderOverride;
    }
    static const auto base = std::make_shared<BaseOrgLoadManager>();
    return base;
}

void BaseOrgLoadManager::setOverrideInstance(std::shared_ptr<BaseOrgLoadManager> loader)
{
    std::lock_guard lock(g_loaderSlotMutex);
    g_loaderOverride = std::move(loader);
}

void BaseOrgLoadManager::buildOrgTree(const TreeNodePtr& root, const QList<TreeNodePtr>& data,
                                      std::weak_ptr<OrgLoadDelegate> delegate)
{
    ExpandMap expand;
    for (const TreeNodePtr& node : data) {
        if (node->bExpanded())
            expand.insert(node->nodeKey(), node);
    }
    rebuildOrgTree(false, expand, root, std::move(delegate));
}

void BaseOrgLoadManager::rebuildOrgTree(bool refresh, const ExpandMap& expand, const TreeNodePtr& root,
                                        std::weak_ptr<OrgLoadDelegate> delegate)
{
    QList<TreeNodePtr> display;
    {
        Lock lock(m_mutex);
        const TreeNodePtr start = findTreeNodeByKey(root, root->nodeKey());
        start->setNodeParent(nullptr);
        recursiveBuildOrgTree(start, expand, refresh);
        TreeNode::getNodes(root, display);
    }
    dispatch_async_counted(platform::DispatchQueue::main(), [delegate = std::move(delegate), display] {
        if (const auto receiver = delegate.lock())
            receiver->doFinishBuildOrgTree(display);
    });
}

void BaseOrgLoadManager::recursiveBuildOrgTree(const TreeNodePtr& node, const ExpandMap& expand, bool refresh)
{
    Lock lock(m_mutex);
    if (keepsExpansion(node->nNodeType())) {
        if (const TreeNodePtr old = expand.value(node->nodeKey())) {
            if (old->bExpanded())
                node->setBExpanded(true);
            if (old->canLoadUserNode())
                node->setCanLoadUserNode(true);
        }
    }
    getTreeChildren(node);
    if (!node->bExpanded())
        return;
    for (const TreeNodePtr& child : node->arrChildren()) {
        child->setNodeParent(node);
        recursiveBuildOrgTree(child, expand, refresh);
    }
}

TreeNodePtr BaseOrgLoadManager::findTreeNodeByKey(const TreeNodePtr& root, const std::optional<TreeNodeKey>& nodeKey)
{
    Lock lock(m_mutex);
    if (!nodeKey || *nodeKey == root->nodeKey() || *nodeKey == TreeNode::createTreeRootNode()->nodeKey()
        || *nodeKey == TreeNodeKey::makeCurrentUnitNodeKey())
        return root;
    return recursiveFindTreeNodeByKey(root, *nodeKey);
}

TreeNodePtr BaseOrgLoadManager::recursiveFindTreeNodeByKey(const TreeNodePtr& node, const TreeNodeKey& nodeKey)
{
    Lock lock(m_mutex);
    if (node->nodeKey() == nodeKey)
        return node;
    const QList<TreeNodePtr> children = node->arrChildren();
    for (const TreeNodePtr& child : children) {
        if (child->nodeKey() == nodeKey)
            return child;
    }
    for (const TreeNodePtr& child : children) {
        if (child->hasChildren()) {
            if (TreeNodePtr found = recursiveFindTreeNodeByKey(child, nodeKey))
                return found;
        }
    }
    return nullptr;
}

void BaseOrgLoadManager::updateDisplayNodesWhileExpanding(const TreeNodePtr& node, QList<TreeNodePtr>& list)
{
    Lock lock(m_mutex);
    if (node->bExpanded())
        addDisplayNodesWhileExpanding(node, list);
    else
        removeDisplayNodesWhileFolding(node, list);
}

void BaseOrgLoadManager::addDisplayNodesWhileExpanding(const TreeNodePtr& node, QList<TreeNodePtr>& list)
{
    Lock lock(m_mutex);
    const qsizetype at = list.indexOf(node);
    if (at < 0)
        return;
    const QList<TreeNodePtr> children = node->arrChildren();
    list.insert(at + 1, children.size(), nullptr);
    std::copy(children.begin(), children.end(), list.begin() + at + 1);
}

void BaseOrgLoadManager::removeDisplayNodesWhileFolding(const TreeNodePtr& node, QList<TreeNodePtr>& list)
{
    Lock lock(m_mutex);
    // One pass over the list and one over the subtree, however deep the fold.
    QSet<const TreeNode*> listed;
    listed.reserve(list.size());
    for (const TreeNodePtr& shown : list)
        listed.insert(shown.get());
    QSet<const TreeNode*> removed;
    QList<TreeNodePtr> pending = node->arrChildren();
    while (!pending.isEmpty()) {
        const TreeNodePtr descendant = pending.takeLast();
        if (listed.contains(descendant.get())) {
            descendant->setBExpanded(false);
            removed.insert(descendant.get());
        }
        pending.append(descendant->arrChildren());
    }
    if (!removed.isEmpty())
        list.removeIf([&removed](const TreeNodePtr& shown) { return removed.contains(shown.get()); });
}

QString BaseOrgLoadManager::getNodeName(const TreeNodeKey& key) const
{
    switch (key.nodeType) {
    case kUnitNode: {
        const UnitPtr unit = OrgDao::instance().unitWithUnitId(key.dwUnitId);
        return unit ? unit->strUnitName : QString();
    }
    case kDeptNode: {
        const DeptPtr dept = DeptDao::instance().getDeptByDeptId(key.dwDeptId, key.dwUnitId);
        return dept ? dept->strDeptName : QString();
    }
    case kStaffNode: {
        const DeptUserPtr member = DeptDao::instance().getDeptUserByUid(key.qwUserId);
        return member ? member->name() : QString();
    }
    case kClassRootNode:
        return localized("CurOrgList_TreeNode_Title_MyClass");
    case kClassNode: {
        const ClassInfoPtr info = ClassDao::instance().getClassInfoByClassId(key.dwClassId);
        return info ? info->strClassName : QString();
    }
    case kStudentGroupNode:
        return localized("DetailUserInfo_duty_Student");
    case kStudentNode: {
        const StudentPtr student = ClassDao::instance().getStudentInfoByUid(key.qwUserId);
        return student ? student->name() : QString();
    }
    case kGuardianGroupNode:
        return localized("DetailUserInfo_duty_Parents");
    case kGuardianNode: {
        const GuardianPtr guardian = ClassDao::instance().getGuardianByUid(key.qwUserId);
        return guardian ? platform::format("%@(%@的家长)", guardian->name(), guardian->strStudentName()) : QString();
    }
    case kTeacherGroupNode:
        return localized("DetailUserInfo_duty_Teacher");
    case kTeacherNode: {
        const MasterPtr master = ClassDao::instance().getMasterInfoByUid(key.qwUserId);
        return master ? platform::format("%@(%@)", master->name(), master->strCourseName) : QString();
    }
    default:
        return QString();
    }
}
