#pragma once

#include "org/tree/TreeNode.h"

#include "user/core/DetailUserInfo.h"

#include <cstdint>

// What the node handlers and the loader share to make children.
namespace org_tree {

// Node types of the organisation tree.
enum NodeType : std::int32_t {
    kRootNode = 0,
    kUnitNode = 1,
    kDeptNode = 2,
    kStaffNode = 5,
    kClassRootNode = 6,
    kClassNode = 7,
    kStudentGroupNode = 8,
    kStudentNode = 9,
    kGuardianGroupNode = 10,
    kGuardianNode = 11,
    kTeacherGroupNode = 12,
    kTeacherNode = 13,
    kStudentAndTeacherRootNode = 17,
    kTeacherAndGuardianRootNode = 18,
};

// Current users' types (CurUserInfo::userType) and profile duty types the tree distinguishes.
constexpr std::int64_t kStaffUser = 1;
constexpr std::int64_t kStudentUser = 2;
constexpr std::int64_t kStudentDuty = 2;
constexpr std::int64_t kParentDuty = 3;

QString localized(const char* key);

// The parent's key with the child's type.
TreeNodeKey derivedKey(const TreeNodePtr& parent, std::int32_t type);

TreeNodePtr makeBranch(const QString& title, const TreeNodeKey& key, std::uint64_t count = 0);
// A person leaf whose key is the parent's with the person's ids.
TreeNodePtr makePersonLeaf(const TreeNodePtr& parent, std::int32_t type, const QString& title, std::uint64_t uid,
                           std::uint64_t wemUid, TreeNodeData data);

// Appends the child and adds its count to the node's.
void appendSummed(const TreeNodePtr& node, const TreeNodePtr& child);

// A group child of a class (students, teachers, guardians): derived key, the store's count for
// the key's class.
TreeNodePtr makeGroupChild(const TreeNodePtr& parent, std::int32_t type, const char* titleKey);

// The staff members of a department (0: the unit's own) as leaves of the node.
void appendStaff(const TreeNodePtr& node, std::uint32_t deptId, std::uint32_t unitId);
// The class's students as leaves of the node.
void appendStudents(const TreeNodePtr& node);

// A profile from the user module's memory, else its table, without waiting for the main queue
// or the network (the handlers run under the loader's lock); a miss asks the user module to
// fetch it for a later build. Nothing for uid 0.
DetailUserInfoPtr profileWithoutWaiting(std::uint64_t uid);

} // namespace org_tree
