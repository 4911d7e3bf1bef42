#pragma once

#include "user/core/DetailUserInfo.h"

#include <QString>

#include <cstdint>
#include <memory>

// A teacher of a class: a class manager (course 0, "") or the teacher of a course.
// Its name comes from the user table: `userInfo` is the stored profile of `qwUid`, none when the
// user table has none.
struct Master {
    std::uint64_t qwUid = 0;
    std::uint64_t qwWemUid = 0;
    std::uint32_t dwUnitId = 0;
    std::uint32_t dwClassId = 0;
    std::uint32_t dwCourseId = 0;
    QString strCourseName = QStringLiteral("");
    DetailUserInfoPtr userInfo;

    QString name() const { return userInfo ? userInfo->strUserName : QStringLiteral(""); }
};

using MasterPtr = std::shared_ptr<Master>;
