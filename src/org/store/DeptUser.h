#pragma once

#include "user/core/DetailUserInfo.h"

#include <QString>

#include <cstdint>
#include <memory>

// One membership of a person in a department (table `deptuser`); a membership is (qwUid,
// dwDeptId, dwUnitId) and one person may have several.
struct DeptUser {
    std::uint64_t qwUid = 0;
    // 0 for a member directly under the unit.
    std::uint32_t dwDeptId = 0;
    std::uint32_t dwUnitId = 0;
    std::uint32_t dwUpdateTime = 0;
    std::uint32_t dwSeq = 99;
    // The member's profile; none when the user table (or the server) has none.
    DetailUserInfoPtr userInfo;

    // The profile's user name; "" without a profile.
    QString name() const;
    // Plain text ordering of the names; 0 when either is missing.
    int compareDeptUser(const DeptUser& other) const;
    int compareDeptUserBySeq(const DeptUser& other) const;
    bool isSameDept(const DeptUser& other) const { return dwDeptId == other.dwDeptId && dwUnitId == other.dwUnitId; }
};

using DeptUserPtr = std::shared_ptr<DeptUser>;
