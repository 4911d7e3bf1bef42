#pragma once

#include "user/core/DetailUserInfo.h"

#include <QString>

#include <cstdint>
#include <memory>

// The people of the class tree (tables `student`, `master`, `guardian`) and the grade record.
// Their names come from the user table: `userInfo` is the stored profile of `qwUid`, none when
// the user table has none.

// A student's membership of a class.
struct Student {
    std::uint64_t qwUid = 0;
    std::uint64_t qwWemUid = 0;
    std::uint32_t dwUnitId = 0;
    std::uint32_t dwUpdateTime = 0;
    std::uint32_t dwClassId = 0;
    DetailUserInfoPtr userInfo;

    QString name() const { return userInfo ? userInfo->strUserName : QStringLiteral(""); }
};

// A teacher of a class: a class manager (course 0, "") or the teacher of a course.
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

// A guardian of a student. The student's id is 64-bit like every user id.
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

// A grade; grades are stored as nodes of table `class`, so nothing fills this record yet.
struct Grade {
    std::uint32_t dwGradeId = 0;
    QString strGradeName = QStringLiteral("");
    std::uint32_t dwTerm = 0;
    std::uint32_t dwStatus = 0;
};

using StudentPtr = std::shared_ptr<Student>;
using MasterPtr = std::shared_ptr<Master>;
using GuardianPtr = std::shared_ptr<Guardian>;
