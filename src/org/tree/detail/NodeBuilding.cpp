#include "org/tree/detail/NodeBuilding.h"

#include "org/store/ClassDao.h"
#include "org/store/DeptDao.h"

#include "user/core/UserInterface.h"

#include "platform/Bundle.h"

namespace org_tree {

QString localized(const char* key)
{
    return platform::localizedString(QString::fromLatin1(key));
}

TreeNodeKey derivedKey(const TreeNodePtr& parent, std::int32_t type)
{
    TreeNodeKey key = parent->nodeKey();
    key.nodeType = type;
    return key;
}

TreeNodePtr makeBranch(const QString& title, const TreeNodeKey& key, std::uint64_t count)
{
    TreeNodePtr node = TreeNode::create();
    node->setStrTitle(title);
    node->setNNodeType(key.nodeType);
    node->setNodeKey(key);
    node->setIUserCount(count);
    return node;
}

TreeNodePtr makePersonLeaf(const TreeNodePtr& parent, std::int32_t type, const QString& title, std::uint64_t uid,
                           std::uint64_t wemUid, TreeNodeData data)
{
    TreeNodeKey key = derivedKey(parent, type);
    key.qwUserId = uid;
    key.qwWemUid = wemUid;
    TreeNodePtr leaf = makeBranch(title, key);
    leaf->setBIsLeaf(true);
    leaf->setData(std::move(data));
    return leaf;
}

void appendSummed(const TreeNodePtr& node, const TreeNodePtr& child)
{
    node->addUserCount(child->iUserCount());
    node->addChild(child);
}

TreeNodePtr makeGroupChild(const TreeNodePtr& parent, std::int32_t type, const char* titleKey)
{
    const std::uint32_t classId = parent->nodeKey().dwClassId;
    const ClassDao& classes = ClassDao::instance();
    std::uint64_t count = 0;
    if (type == kStudentGroupNode)
        count = classes.getStudentCountByClassId(classId);
    else if (type == kTeacherGroupNode)
        count = classes.getMasterCountByClassId(classId);
    else if (type == kGuardianGroupNode)
        count = classes.getGuardianCountByClassId(classId);
    return makeBranch(localized(titleKey), derivedKey(parent, type), count);
}

void appendStaff(const TreeNodePtr& node, std::uint32_t deptId, std::uint32_t unitId)
{
    for (const DeptUserPtr& member : DeptDao::instance().getDeptUserByDept(deptId, unitId)) {
        const std::uint64_t wemUid = member->userInfo ? member->userInfo->qwWemUid : 0;
        node->addChild(makePersonLeaf(node, kStaffNode, member->name(), member->qwUid, wemUid, member));
    }
}

void appendStudents(const TreeNodePtr& node)
{
    if (!node->canLoadUserNode())
        return;
    for (const StudentPtr& student : ClassDao::instance().getStudentsInfoByClassId(node->nodeKey().dwClassId))
        node->addChild(makePersonLeaf(node, kStudentNode, student->name(), student->qwUid, student->qwWemUid, student));
}

DetailUserInfoPtr profileWithoutWaiting(std::uint64_t uid)
{
    const auto users = UserInterface::singleton();
    if (!users || uid == 0)
        return nullptr;
    if (DetailUserInfoPtr info = users->userInfoFromMemoryWithUid(uid))
        return info;
    if (DetailUserInfoPtr info = users->userInfoFromDiskSyncWithUid(uid, nullptr))
        return info;
    users->userInfoFromMemoryWithUid(uid, true);
    return nullptr;
}

} // namespace org_tree
