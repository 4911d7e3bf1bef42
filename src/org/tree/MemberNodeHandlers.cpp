#include "org/tree/MemberNodeHandlers.h"

#include "org/store/ClassDao.h"
#include "org/tree/detail/NodeBuilding.h"

#include "platform/Format.h"

using namespace org_tree;

void StudentRootNodeHandler::getTreeChildren(const TreeNodePtr& node)
{
    if (!takes(node, kStudentGroupNode))
        return;
    node->removeAllChild();
    getStudentNode(node);
}

void StudentRootNodeHandler::getStudentNode(const TreeNodePtr& node) const
{
    appendStudents(node);
}

void PYXMasterRootNodeHandler::getTreeChildren(const TreeNodePtr& node)
{
    if (!takes(node, kTeacherGroupNode))
        return;
    node->removeAllChild();
    if (!node->canLoadUserNode())
        return;
    for (const MasterPtr& master : ClassDao::instance().getMastersInfoWithoutUserInfoByClassId(node->nodeKey().dwClassId)) {
        const DetailUserInfoPtr profile = profileWithoutWaiting(master->qwUid);
        node->addChild(makePersonLeaf(node, kTeacherNode, profile ? profile->strUserName : QString(), master->qwUid,
                                      master->qwWemUid, master));
    }
}

void MasterRootNodeHandler::getTreeChildren(const TreeNodePtr& node)
{
    if (!takes(node, kTeacherGroupNode))
        return;
    node->removeAllChild();
    if (!node->canLoadUserNode())
        return;
    for (const MasterPtr& master : ClassDao::instance().getMastersInfoByClassId(node->nodeKey().dwClassId)) {
        node->addChild(makePersonLeaf(node, kTeacherNode, platform::format("%@(%@)", master->name(), master->strCourseName),
                                      master->qwUid, master->qwWemUid, master));
    }
}

void GuardianRootNodeHandler::getTreeChildren(const TreeNodePtr& node)
{
    if (!takes(node, kGuardianGroupNode))
        return;
    node->removeAllChild();
    if (!node->canLoadUserNode())
        return;
    for (const GuardianPtr& guardian : ClassDao::instance().getGuardiansInfoByClassId(node->nodeKey().dwClassId)) {
        const QString title = platform::format("%@(%@的家长)", guardian->name(), guardian->strStudentName());
        node->addChild(makePersonLeaf(node, kGuardianNode, title, guardian->qwUid, guardian->qwWemUid, guardian));
    }
}
