#include "org/tree/UnitNodeHandlers.h"

#include "org/store/DeptDao.h"
#include "org/store/OrgDao.h"
#include "org/tree/detail/NodeBuilding.h"

using namespace org_tree;

namespace {

TreeNodePtr deptChild(const TreeNodePtr& parent, const Dept& dept)
{
    TreeNodeKey key = derivedKey(parent, kDeptNode);
    key.dwDeptId = dept.dwDeptId;
    return makeBranch(dept.name(), key, dept.dwUserCount);
}

} // namespace

void UnitNodeHandler::getTreeChildren(const TreeNodePtr& node)
{
    if (!takes(node, kUnitNode))
        return;
    node->removeAllChild();
    node->setIUserCount(0);
    const std::uint32_t unitId = node->nodeKey().dwUnitId;
    for (const DeptPtr& dept : DeptDao::instance().getSubDeptByUnitId(unitId))
        appendSummed(node, deptChild(node, *dept));
    for (const UnitPtr& unit : OrgDao::instance().subUnitsWithUnitId(unitId)) {
        TreeNodeKey key = derivedKey(node, kUnitNode);
        key.dwUnitId = unit->dwUnitId;
        node->addChild(makeBranch(unit->name(), key));
    }
    const int before = node->childrenCount();
    appendStaff(node, 0, unitId);
    node->addUserCount(std::uint64_t(node->childrenCount() - before));
}

void DeptNodeHandler::getTreeChildren(const TreeNodePtr& node)
{
    if (!takes(node, kDeptNode))
        return;
    node->removeAllChild();
    const TreeNodeKey key = node->nodeKey();
    for (const DeptPtr& dept : DeptDao::instance().getSubDeptInfoByDeptId(key.dwDeptId, key.dwUnitId))
        node->addChild(deptChild(node, *dept));
    if (node->canLoadUserNode())
        appendStaff(node, key.dwDeptId, key.dwUnitId);
}
