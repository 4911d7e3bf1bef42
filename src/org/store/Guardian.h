#pragma once

#include "user/core/DetailUserInfo.h"

#include <QString>

#include <cstdint>
#include <memory>

// A guardian of a student. The student's id is 64-bit like every user id.
// Its name comes from the user table: `userInfo` is the stored profile of `qwUid`, none when the
// user table has none.
struct Guardian {
    std::uint64_t qwUid = 0;
    std::uint64_t qwWemUid = 0;
    std::uint64_t dwStudentUid = 0;
    std::uint32_t dwUpdateTime = 0;
    std::uint32_t dwClassId = 0;
    DetailUserInfoPtr userInfo;

    QString name() const { return userInfo ? userInfo->strUserName : QStringLiteral(""); }
    // The display name of the guarded student's stored profile; "" without one.
    QString strStudentName() const;
    // Plain text ordering of the names; 0 when either is missing.
    int compareGuardian(const Guardian& other) const;
};

using GuardianPtr = std::shared_ptr<Guardian>;
