#include "org/tree/RootNodeHandlers.h"

#include "org/store/ClassDao.h"
#include "org/store/OrgDao.h"
#include "org/tree/detail/NodeBuilding.h"

#include "user/core/CurUserInfo.h"

using namespace org_tree;

void RootNodeHandler::getTreeChildren(const TreeNodePtr& node)
{
    if (!takes(node, kRootNode))
        return;
    node->removeAllChild();
    getRootClassChildNode(node, localized("CurOrgList_TreeNode_Title_MyClass"));
    getRootUnitChildNode(node, getNodeName(TreeNodeKey::makeNodeKey(kUnitNode, node->nodeKey().dwUnitId, 0, 0, 0, 0)));
}

QString RootNodeHandler::getNodeName(const TreeNodeKey& key) const
{
    const UnitPtr unit = OrgDao::instance().unitWithUnitId(key.dwUnitId);
    return unit ? unit->strUnitName : QString();
}

void RootNodeHandler::getRootUnitChildNode(const TreeNodePtr& root, const QString& childNodeName) const
{
    const std::uint32_t unitId = root->nodeKey().dwUnitId;
    if (OrgDao::instance().hasUnitData(unitId))
        root->addChild(makeBranch(childNodeName, TreeNodeKey::makeNodeKey(kUnitNode, unitId, 0, 0, 0, 0)));
}

void RootNodeHandler::getRootClassChildNode(const TreeNodePtr& root, const QString& childNodeName) const
{
    const std::uint32_t unitId = root->nodeKey().dwUnitId;
    if (ClassDao::instance().hasClassDataByUnitId(unitId))
        root->addChild(makeBranch(childNodeName, TreeNodeKey::makeNodeKey(kClassRootNode, unitId, 0, 0, 0, 0)));
}

void PYXRootNodeHandler::getTreeChildren(const TreeNodePtr& node)
{
    if (!takes(node, kRootNode))
        return;
    node->removeAllChild();
    const std::int64_t userType = CurUserInfo::instance().userType();
    if (userType == kStaffUser) {
        getRootUnitChildNode(node, localized("CurOrgList_TreeNode_Title_Teach_Staffer"));
        getRootClassChildNode(node, localized("CurOrgList_TreeNode_Title_MyClass"));
    } else if (userType == kStudentUser) {
        getRootClassChildNode(node, localized("CurOrgList_TreeNode_Title_MySchoolmate"));
        getRootUnitChildNode(node, localized("CurOrgList_TreeNode_Title_Teach_Staffer"));
    }
}
