#pragma once

#include "user/core/DetailUserInfo.h"

#include <QString>

#include <cstdint>
#include <memory>

// A student's membership of a class.
// Its name comes from the user table: `userInfo` is the stored profile of `qwUid`, none when the
// user table has none.
struct Student {
    std::uint64_t qwUid = 0;
    std::uint64_t qwWemUid = 0;
    std::uint32_t dwUnitId = 0;
    std::uint32_t dwUpdateTime = 0;
    std::uint32_t dwClassId = 0;
    DetailUserInfoPtr userInfo;

    QString name() const { return userInfo ? userInfo->strUserName : QStringLiteral(""); }
};

using StudentPtr = std::shared_ptr<Student>;
