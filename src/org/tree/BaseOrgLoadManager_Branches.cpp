// The branch structure of a unit: its units and departments, for the department picker.
#include "org/tree/BaseOrgLoadManager.h"

#include "org/store/DeptDao.h"
#include "org/store/OrgDao.h"
#include "org/tree/detail/NodeBuilding.h"

#include "user/core/CurUserInfo.h"

#include "platform/Log.h"

#include <QSet>

#include <algorithm>

using namespace org_tree;

namespace {

// Hangs a unit's departments under their parents through an index of the departments by id, so
// the order in which they are stored does not matter.
class DeptBranchBuilder {
public:
    DeptBranchBuilder(const TreeNodePtr& unitNode, const QList<DeptPtr>& depts) : m_unitNode(unitNode)
    {
        for (const DeptPtr& dept : depts)
            m_byId.try_emplace(dept->dwDeptId, dept);
        m_nodes.insert(unitNode->nodeKey().dwDeptId, unitNode);
    }

    // The department's node, made with its missing ancestors first; a department without a
    // reachable parent gets a node that stays out of the tree.
    TreeNodePtr addOneDept(const Dept& dept)
    {
        if (const TreeNodePtr made = m_nodes.value(dept.dwDeptId))
            return made;
        TreeNodeKey key = derivedKey(m_unitNode, kDeptNode);
        key.dwDeptId = dept.dwDeptId;
        const TreeNodePtr node = makeBranch(dept.name(), key, dept.dwUserCount);
        m_nodes.insert(dept.dwDeptId, node);
        m_making.insert(dept.dwDeptId);
        TreeNodePtr parent = m_nodes.value(dept.dwParentId);
        if (!parent) {
            const auto stored = m_byId.find(dept.dwParentId);
            if (stored != m_byId.end())
                parent = addOneDept(*stored->second);
        }
        // A parent still being made (or the department itself) is its own descendant: a loop in
        // the stored links, which must not become a loop of nodes.
        if (m_making.contains(dept.dwParentId))
            parent = nullptr;
        m_making.remove(dept.dwDeptId);
        if (!parent) {
            LOG_ERROR("error found parent!!!!");
            return node;
        }
        parent->addChild(node);
        return node;
    }

private:
    TreeNodePtr m_unitNode;
    std::map<std::uint32_t, DeptPtr> m_byId;
    QHash<std::uint32_t, TreeNodePtr> m_nodes;
    QSet<std::uint32_t> m_making;
};

} // namespace

QList<TreeNodePtr> BaseOrgLoadManager::getAllOrgTreeBranchNodes(const TreeNodePtr& root)
{
    getVexoUOrgBranch(root);
    QList<TreeNodePtr> branches;
    TreeNode::recurNodesCarelessExpandStatus(root, branches);
    const auto unit = std::find_if(branches.begin(), branches.end(),
                                   [](const TreeNodePtr& node) { return node->nNodeType() == kUnitNode; });
    if (unit != branches.end()) {
        const TreeNodePtr& unitNode = *unit;
        unitNode->setIUserCount(DeptDao::instance().getDeptUserCountByDept(0, CurUserInfo::instance().dwUnitId()));
        for (const TreeNodePtr& child : unitNode->arrChildren())
            unitNode->addUserCount(child->iUserCount());
    }
    return branches;
}

void BaseOrgLoadManager::getVexoUOrgBranch(const TreeNodePtr& node)
{
    getTreeBranchChildren_New(node, false);
    for (const TreeNodePtr& child : node->arrChildren())
        getVexoUOrgBranch(child);
}

void BaseOrgLoadManager::getTreeBranchChildren_New(const TreeNodePtr& node, bool /*refresh*/)
{
    const TreeNodeKey nodeKey = node->nodeKey();
    if (node->nNodeType() == kRootNode) {
        node->removeAllChild();
        if (OrgDao::instance().hasUnitData(nodeKey.dwUnitId)) {
            const TreeNodeKey key = TreeNodeKey::makeNodeKey(kUnitNode, nodeKey.dwUnitId, 0, 0, 0, 0);
            node->addChild(makeBranch(getNodeName(key), key));
        }
    } else if (node->nNodeType() == kUnitNode) {
        node->removeAllChild();
        addUnitDepts(node);
        QList<UnitPtr> units = OrgDao::instance().subUnitsWithUnitId(nodeKey.dwUnitId);
        std::stable_sort(units.begin(), units.end(),
                         [](const UnitPtr& a, const UnitPtr& b) { return a->compareUnitBySeq(*b) < 0; });
        for (const UnitPtr& unit : units) {
            TreeNodeKey key = derivedKey(node, kUnitNode);
            key.dwUnitId = unit->dwUnitId;
            node->addChild(makeBranch(unit->name(), key));
        }
    }
}

void BaseOrgLoadManager::addUnitDepts(const TreeNodePtr& unitNode)
{
    const QList<DeptPtr> depts = DeptDao::instance().getDeptInfoByUnitId(unitNode->nodeKey().dwUnitId);
    DeptBranchBuilder builder(unitNode, depts);
    for (const DeptPtr& dept : depts)
        builder.addOneDept(*dept);
}
