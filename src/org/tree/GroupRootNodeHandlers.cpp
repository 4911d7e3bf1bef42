#include "org/tree/GroupRootNodeHandlers.h"

#include "org/tree/detail/NodeBuilding.h"

#include "user/core/CurUserInfo.h"

using namespace org_tree;

void PYXStudentAndMasterRootNodeHandler::getTreeChildren(const TreeNodePtr& node)
{
    if (!takes(node, kStudentAndTeacherRootNode))
        return;
    node->removeAllChild();
    node->addChild(makeGroupChild(node, kStudentGroupNode, "DetailUserInfo_duty_Student"));
    node->addChild(makeGroupChild(node, kTeacherGroupNode, "CurOrgList_TreeNode_Title_Instructor"));
}

void MasterAndStudentRootNodeHandler::getTreeChildren(const TreeNodePtr& node)
{
    if (!takes(node, kStudentAndTeacherRootNode))
        return;
    node->removeAllChild();
    node->addChild(makeGroupChild(node, kStudentGroupNode, "DetailUserInfo_duty_Student"));
    node->addChild(makeGroupChild(node, kTeacherGroupNode, "DetailUserInfo_duty_Teacher"));
}

void MasterAndGuardianRootNodeHandler::getTreeChildren(const TreeNodePtr& node)
{
    if (!takes(node, kTeacherAndGuardianRootNode))
        return;
    node->removeAllChild();
    node->setIUserCount(0);
    appendSummed(node, makeGroupChild(node, kTeacherGroupNode, "DetailUserInfo_duty_Teacher"));
    const DetailUserInfoPtr profile = CurUserInfo::instance().detailUserInfo();
    if (!profile || profile->dwType != kStudentDuty)
        appendSummed(node, makeGroupChild(node, kGuardianGroupNode, "DetailUserInfo_duty_Parents"));
}
