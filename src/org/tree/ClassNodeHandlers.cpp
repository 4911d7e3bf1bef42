#include "org/tree/ClassNodeHandlers.h"

#include "org/store/ClassDao.h"
#include "org/tree/detail/NodeBuilding.h"

#include "user/core/CurUserInfo.h"

#include "platform/Format.h"

using namespace org_tree;

namespace {

TreeNodePtr classChild(const TreeNodePtr& parent, const ClassInfo& info)
{
    return makeBranch(info.name(),
                      TreeNodeKey::makeNodeKey(kClassNode, parent->nodeKey().dwUnitId, 0, info.dwClassId, 0, 0),
                      info.dwUsercount);
}

// The class's count without its managers, never below 0.
std::uint64_t countWithoutManagers(const ClassInfo& info)
{
    std::uint64_t count = info.dwUsercount;
    for (const std::uint64_t manager : {info.qwManager1, info.qwManager2}) {
        if (manager != 0 && count > 0)
            --count;
    }
    return count;
}

} // namespace

void PYXClassRootNodeHandler::getTreeChildren(const TreeNodePtr& node)
{
    if (!takes(node, kClassRootNode))
        return;
    node->removeAllChild();
    node->setIUserCount(0);
    const CurUserInfo& me = CurUserInfo::instance();
    const bool staff = me.userType() == kStaffUser;
    const StudentPtr myStudentRow = me.userType() == kStudentUser ? ClassDao::instance().getStudentInfoByUid(me.qwUid()) : nullptr;
    if (me.userType() == kStudentUser && !myStudentRow)
        return; // a student of no stored class has no classmates
    for (const ClassInfoPtr& info : ClassDao::instance().getClassesInfoByUnitId(node->nodeKey().dwUnitId)) {
        if (myStudentRow && info->dwClassId != myStudentRow->dwClassId)
            continue;
        TreeNodePtr child = classChild(node, *info);
        if (staff) {
            if (info->qwManager1 != me.qwUid() && info->qwManager2 != me.qwUid())
                continue;
            child->setIUserCount(countWithoutManagers(*info));
        }
        appendSummed(node, child);
    }
}

void ClassRootNodeHandler::getTreeChildren(const TreeNodePtr& node)
{
    if (!takes(node, kClassRootNode))
        return;
    node->removeAllChild();
    node->setIUserCount(0);
    for (const ClassInfoPtr& info : ClassDao::instance().getClassesInfoByUnitId(node->nodeKey().dwUnitId))
        appendSummed(node, classChild(node, *info));
}

void PYXClassNodeHandler::getTreeChildren(const TreeNodePtr& node)
{
    if (!takes(node, kClassNode))
        return;
    node->removeAllChild();
    if (CurUserInfo::instance().userType() == kStudentUser) {
        if (const ClassInfoPtr info = ClassDao::instance().getClassInfoByClassId(node->nodeKey().dwClassId)) {
            getInstructorNode(node, info->qwManager1);
            getInstructorNode(node, info->qwManager2);
        }
    }
    getStudentNode(node);
}

void PYXClassNodeHandler::getInstructorNode(const TreeNodePtr& node, std::uint64_t classManagerid) const
{
    const DetailUserInfoPtr profile = profileWithoutWaiting(classManagerid);
    if (!profile)
        return;
    const QString title =
        platform::format("%@(%@)", profile->strUserName, localized("CurOrgList_TreeNode_Title_Instructor"));
    node->addChild(makePersonLeaf(node, kTeacherNode, title, profile->qwUid, profile->qwWemUid, profile));
}

void PYXClassNodeHandler::getStudentNode(const TreeNodePtr& node) const
{
    appendStudents(node);
}

void ClassNodeHandler::getTreeChildren(const TreeNodePtr& node)
{
    if (!takes(node, kClassNode))
        return;
    node->removeAllChild();
    node->setIUserCount(0);
    const DetailUserInfoPtr profile = CurUserInfo::instance().detailUserInfo();
    const std::int64_t duty = profile ? profile->dwType : 0;
    if (duty != kParentDuty)
        appendSummed(node, makeGroupChild(node, kStudentGroupNode, "DetailUserInfo_duty_Student"));
    appendSummed(node, makeGroupChild(node, kTeacherGroupNode, "DetailUserInfo_duty_Teacher"));
    if (duty != kStudentDuty)
        appendSummed(node, makeGroupChild(node, kGuardianGroupNode, "DetailUserInfo_duty_Parents"));
}
