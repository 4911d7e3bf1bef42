#pragma once

#include "org/core/ClassInfo.h"
#include "org/store/Dept.h"
#include "org/store/DeptUser.h"
#include "org/store/Guardian.h"
#include "org/store/Master.h"
#include "org/store/OrgSearchResultInfo.h"
#include "org/store/Student.h"
#include "org/store/Unit.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <cstdint>
#include <optional>

// The organisation store of the current user's database: the tables' upgrade, the units, and
// the bulk writes of what the downloads bring (departments, memberships, classes and their
// people, with the people's profiles handed to the user module).
//
// Every operation runs one synchronous block on the user database's queue (re-entrant, so it
// may be called from inside another store's block, except the ones that take a transaction);
// with no database open it does nothing and reads answer nothing. Statement failures read as no
// rows and are not reported. Any thread.
class OrgDao {
public:
    // The tables of the template this store upgrades a database with.
    static const QStringList& organisationTables();

    static OrgDao& instance();

    // --- Upgrade (on connections of its own, while the database is set up) ---

    // Creates the organisation tables a database made before them lacks (such a table is
    // current and skips the steps), then steps 21 and 24, both always asked; the AND of all.
    bool databaseUpdateDao(std::int64_t oldVersion) const;
    // Re-creates `orgversion` for databases older than 21.
    bool dbUpdateTo21(std::int64_t oldVersion) const;
    // Reloads departments, memberships and versions from the template for databases older
    // than 24. Commits the rows that went in even when one failed (and then answers false).
    bool dbUpdateTo24(std::int64_t oldVersion) const;

    // --- Units ---

    // Inserts each unit or rewrites its stored row, in one transaction (never inside a block).
    void saveAllUnit(const QList<UnitPtr>& units) const;
    // The units directly under the parent, by position, short name and full name.
    QList<UnitPtr> subUnitsWithUnitId(std::uint32_t unitId) const;
    UnitPtr unitWithUnitId(std::uint32_t unitId) const;
    // Whether the stored unit has a sub-unit, a top department or a member directly under it.
    bool hasUnitData(std::uint32_t unitId) const;
    // Deletes the units directly under the parent (their departments and members stay).
    void deleteAllSubUnit(std::uint32_t parentUnitId) const;

    // --- Departments and memberships ---

    // Inserts each department or rewrites its stored row (same id and unit), in one
    // transaction (never inside a block).
    void saveAllDept(const QList<DeptPtr>& depts) const;
    void deleteDeptByUnitId(std::uint32_t unitId) const;
    // Deletes only the department's row.
    void deleteDeptByDeptId(std::uint32_t deptId, std::uint32_t unitId) const;
    // The newest department update time of the unit; 0 without departments.
    std::uint32_t getDeptLastUpdateTimeByUnitId(std::uint32_t unitId) const;
    // Stores each department's member count (matched by department and unit), in one transaction.
    void saveDepUserCount(const QList<DeptPtr>& depts) const;
    // Stores the memberships whose profile has status 0 (or that carry none) in one
    // transaction, then hands every profile they carry to the user module (mode 2).
    void saveAllDeptUser(const QList<DeptUserPtr>& members) const;
    void deleteUserByUnitId(std::uint32_t unitId) const;
    // Deletes the user's memberships in every department of every unit.
    void deleteDeptUserByUid(std::uint64_t uid) const;
    // Deletes each {"uid", "dept_id"} membership of the unit, and the user's profile row once
    // the user is a member of no department any more.
    void deleteUserByArray(const QVariantList& removals, std::uint32_t unitId) const;
    // The newest membership update time of the unit; 0 without members.
    std::uint32_t getDeptUserLastUpdateTime(std::uint32_t unitId) const;

    // --- Classes and their people ---

    // Inserts each class or rewrites its row, in one transaction.
    void saveAllClass(const QList<ClassInfoPtr>& classes) const;
    void deleteClassByUnitId(std::uint32_t unitId) const;
    // Each stores its rows in one transaction, then hands the profiles they carry to the user
    // module (modes 3, 5 and 4).
    void saveAllStudent(const QList<StudentPtr>& students) const;
    void saveAllGuardian(const QList<GuardianPtr>& guardians) const;
    void saveAllMaster(const QList<MasterPtr>& masters) const;
    void deleteStudentByClasssId(std::uint32_t classId) const;
    void deleteGuardianByClasssId(std::uint32_t classId) const;
    void deleteMasterByClasssId(std::uint32_t classId) const;

    // --- Members and search (OrgDao_Search.cpp) ---
    // A member stands in a department, a class or among the guardians and has a profile row. A
    // student does not see guardians, a guardian does not see students. Keywords and names are
    // bound, never written into the statements.

    // Every visible member's uid, in random order when asked.
    QList<qint64> getAllOrgUserUidsIsRand(bool random) const;
    // The visible members of the sex (0 either), in random order; the unit does not narrow them.
    QList<qint64> allUserIdInUnit(std::uint32_t unitId, std::uint32_t gender) const;
    // Staff, students and teachers (never guardians, whatever the role) whose name, note name,
    // nickname, phonetic forms, student or work number hold the trimmed keyword, shortest name
    // first. Nothing for an empty keyword, one holding "," or exactly "#".
    std::optional<QList<OrgSearchResultInfoPtr>> searchOrgUserWithKeyword(const QString& keyword) const;
    // The visible members of the sex (0 either) matching the untrimmed keyword as above. Nothing
    // for a null keyword, one holding "," or exactly "#"; an empty list for an empty one.
    std::optional<QList<qint64>> searchOrgUserWithKeyword(const QString& keyword, std::uint32_t sex) const;
    // The students of the unit but `exceptUid`, in the user table's order; a non-empty keyword
    // keeps those whose name, nickname, either spelling or student number holds it literally.
    QList<qint64> schoolmateUids(std::uint32_t unitId, std::uint64_t exceptUid, const QString& keyword) const;
    // The visible members whose name, note name or nickname is the text exactly.
    QList<qint64> searchOrgUserWithStrName(const QString& name) const;

    // --- The screens' member searches ---

    // While a screen's search is open the two keyword searches answer from the people ranked
    // once in their order, held in memory; with none open they run their statements and nothing
    // is held. Each opening starts the ranking on the low-priority global queue (counted), so the
    // first keystroke finds it ready or waits on the database's queue for the rest of that one
    // build; the last closing lets the ranked people go on the same global queue. Any thread.
    void prepareMemberSearch() const;
    void endMemberSearch() const;
    // Lets the ranked people go whatever search is open (at logout); a search ranks them again.
    void releaseMemberSearch() const;

private:
    OrgDao() = default;
};
