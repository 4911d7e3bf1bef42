#pragma once

#include "org/core/ClassInfo.h"
#include "org/store/Guardian.h"
#include "org/store/Master.h"
#include "org/store/Student.h"

#include <QList>

#include <cstdint>

// The class tree of the user's unit (tables `class`, `student`, `master`, `guardian`): grades
// and classes, their students, teachers and the students' guardians. Names come from the user
// table. Stateless; every statement runs on the current user database's queue and blocks its
// caller. Writes answer true only when every statement succeeded (a batch goes on after a
// failure); reads answer nothing, empty lists, false or 0 when nothing matches. Any thread; the
// operations that take a transaction are never called from inside a database block.
class ClassDao {
public:
    // Member kinds of getClassMembersWithClassid(): teachers and students, teachers and guardians.
    static constexpr std::int32_t kWithStudents = 5;
    static constexpr std::int32_t kWithGuardians = 6;

    static ClassDao& instance();

    // The tables belong to the organisation store's upgrade: nothing to do here.
    bool databaseUpdateDao(std::int64_t /*oldVersion*/) const { return true; }

    // --- Classes ---

    // Rewrites a stored class (not its unit or grade) or inserts it.
    bool batchSaveClassInfo(const QList<ClassInfoPtr>& classes) const;
    bool saveClassInfo(const ClassInfo& info) const;
    // Completes the stored rows (not type, second group, time or grade).
    bool batchPerfectClassInfo(const QList<ClassInfoPtr>& classes) const;
    bool upadteGrade(std::uint64_t gradeId, std::uint32_t classId) const;
    // Takes the class out of the grade when it is in it (its grade becomes the detached mark).
    bool deleteClassByClassid(std::uint32_t classId, std::uint64_t fromGradeId) const;
    // Deletes the class with its students and teachers.
    bool deleteClassByClassid(std::uint32_t classId) const;
    // Deletes every class, student and teacher; guardians stay.
    bool deleteAllClass() const;

    // --- People ---

    bool batchSaveStudent(const QList<StudentPtr>& students) const;
    bool saveStudent(const Student& student) const;
    bool deleteStudentByStudentid(std::uint64_t uid) const;
    bool deleteStudentByStudentid(std::uint64_t uid, std::uint32_t fromClassId) const;
    bool batchSaveMaster(const QList<MasterPtr>& masters) const;

    // --- Reads ---

    ClassInfoPtr getClassInfoByClassId(std::uint32_t classId) const;
    // By short name, then full name.
    QList<ClassInfoPtr> getClassesInfoByUnitId(std::uint32_t unitId) const;
    bool hasClassDataByUnitId(std::uint32_t unitId) const;
    // The single-record readers attach the stored profile (empty when there is none).
    StudentPtr getStudentInfoByUid(std::uint64_t uid) const;
    MasterPtr getMasterInfoByUid(std::uint64_t uid) const;
    GuardianPtr getGuardianByUid(std::uint64_t uid) const;
    // The class's people whose profile is stored, by the profile's second phonetic form.
    QList<StudentPtr> getStudentsInfoByClassId(std::uint32_t classId) const;
    QList<MasterPtr> getMastersInfoByClassId(std::uint32_t classId) const;
    QList<GuardianPtr> getGuardiansInfoByClassId(std::uint32_t classId) const;
    // Every teacher row of the class in table order, without profiles.
    QList<MasterPtr> getMastersInfoWithoutUserInfoByClassId(std::uint32_t classId) const;
    std::uint32_t getStudentCountByClassId(std::uint32_t classId) const;
    std::uint32_t getMasterCountByClassId(std::uint32_t classId) const;
    std::uint32_t getGuardianCountByClassId(std::uint32_t classId) const;
    // The students of the class of the user's first student row, the user included.
    QList<qint64> getClassmateUidsByUid(std::uint64_t uid) const;
    // The class's teachers, with its students (kind 5) or guardians (kind 6), each id once.
    QList<qint64> getClassMembersWithClassid(std::uint32_t classId, std::int32_t kind) const;

    // Recounts every class's members as the current user sees them: a student counts teachers
    // and students, a parent teachers and guardians, anyone else all three.
    void calcClassUserCount() const;

private:
    ClassDao() = default;
};
