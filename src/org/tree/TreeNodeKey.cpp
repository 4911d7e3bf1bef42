#include "org/tree/TreeNodeKey.h"

#include "user/core/CurUserInfo.h"

#include "platform/Format.h"

TreeNodeKey TreeNodeKey::makeNodeKey(std::int32_t nodeType, std::uint32_t unitId, std::uint32_t deptId,
                                     std::uint32_t classId, std::uint32_t gradeId, std::uint64_t userId)
{
    TreeNodeKey key;
    key.nodeType = nodeType;
    key.dwUnitId = unitId;
    key.dwDeptId = deptId;
    key.dwClassId = classId;
    key.dwGradeId = gradeId;
    key.qwUserId = userId;
    return key;
}

TreeNodeKey TreeNodeKey::makeCurrentUnitNodeKey()
{
    return makeNodeKey(1, CurUserInfo::instance().dwUnitId(), 0, 0, 0, 0);
}

std::uint32_t TreeNodeKey::hash() const
{
    return std::uint32_t(nodeType) ^ dwUnitId ^ dwDeptId ^ dwClassId ^ dwGradeId ^ std::uint32_t(qwUserId)
           ^ std::uint32_t(qwWemUid);
}

QString TreeNodeKey::getDescription() const
{
    return platform::format("\n\t nodeType = %d\n\t dwUnitId = %zd\n\t dwDeptId = %zd\n\t dwClassId = %zd\n\t "
                            "dwGradeId = %zd\n\t qwUserId = %llu\n\t qwWemUid = %llu",
                            nodeType, dwUnitId, dwDeptId, dwClassId, dwGradeId, qwUserId, qwWemUid);
}
