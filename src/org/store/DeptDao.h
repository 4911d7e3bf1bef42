#pragma once

#include "org/store/Dept.h"
#include "org/store/DeptUser.h"

#include <QHash>
#include <QList>
#include <QVariant>
#include <QVariantList>

#include <cstdint>
#include <utility>

class DbConnection;

// The departments of the units and the people who belong to them (tables `dept` and
// `deptuser`). Stateless; every statement runs on the current user database's queue and blocks
// its caller, except getDeptsInfoByUids(), which reads on a connection of its own. Writes answer
// true only when every statement they ran succeeded (a failed one does not stop the rest);
// reads answer nothing, empty lists or 0 when nothing matches or a statement fails. Any thread;
// the operations that take a transaction are never called from inside a database block.
class DeptDao {
public:
    static DeptDao& instance();

    // The tables belong to the organisation store's upgrade: nothing to do here.
    bool databaseUpdateDao(std::int64_t /*oldVersion*/) const { return true; }

    // --- Writes ---

    bool batchAddDeptInfo(const QList<DeptPtr>& depts) const;
    // Rewrites a stored department (not its parent or count) or inserts it without those.
    bool batchSaveDept(const QList<DeptPtr>& depts) const;
    // Completes the rows with the department's id in every unit.
    bool batchPerfectDeptInfo(const QList<DeptPtr>& depts) const;
    bool saveDeptInfo(const Dept& dept) const;
    bool updateDeptByDeptId(std::uint32_t deptId, std::uint64_t parentDeptId, std::uint32_t unitId) const;
    // Deletes the department and its own memberships; its sub-departments stay.
    bool deleteDeptByDeptId(std::uint32_t deptId, std::uint32_t unitId) const;
    bool deleteAllDept() const;
    bool batchSaveDeptUser(const QList<DeptUserPtr>& members) const;
    bool saveDeptUser(const DeptUser& member) const;
    bool deleteUserByUid(std::uint64_t uid, std::uint32_t deptId, std::uint32_t unitId) const;
    // Each department's count by its id alone, whatever the unit.
    void saveDepUserCount(const QHash<std::uint32_t, DeptPtr>& counts) const;
    // Stores each department's direct member count.
    void calcDeptUserCount() const;

    // --- Reads ---

    DeptPtr getDeptByDeptId(std::uint32_t deptId, std::uint32_t unitId) const;
    DeptPtr getDeptByGid(std::uint32_t gid) const;
    QList<DeptPtr> getDeptInfoByUnitId(std::uint32_t unitId) const;
    // The unit's top departments.
    QList<DeptPtr> getSubDeptByUnitId(std::uint32_t unitId) const;
    QList<DeptPtr> getSubDeptInfoByDeptId(std::uint32_t deptId, std::uint32_t unitId) const;
    // The direct sub-departments, on a connection already inside a block of the queue.
    static QList<DeptPtr> subDeptsWithDeptId(std::uint32_t deptId, std::uint32_t unitId, DbConnection& db);
    // The department's memberships by position, each with its stored profile.
    QList<DeptUserPtr> getDeptUserByDept(std::uint32_t deptId, std::uint32_t unitId) const;
    // The user's first membership in a real department, else the last one under the unit;
    // nothing without any.
    DeptUserPtr getDeptUserByUid(std::uint64_t uid) const;
    bool isDeptUserByUid(std::uint64_t uid, std::uint32_t deptId, std::uint32_t unitId) const;
    // Direct memberships of the department.
    std::uint32_t getDeptUserCountByDept(std::uint32_t deptId, std::uint32_t unitId) const;
    // The members of the department and all its sub-departments (of the sex, 0 either), each
    // once, shuffled. A loop in the parent links is walked once (and logged).
    QList<qint64> getUidsByDept(std::uint32_t deptId, std::uint32_t unitId, std::uint32_t gender) const;
    // The members of the department of the user's first membership, the user included.
    QList<qint64> getDeptUserUidsByUid(std::uint64_t uid) const;
    // For each element of the list (a user id as a number or a decimal text; others are left
    // out), the department of that user's membership in a real department, keyed by the
    // caller's own element. Reads committed data on a connection of its own.
    QList<std::pair<QVariant, DeptPtr>> getDeptsInfoByUids(const QVariantList& uids) const;

private:
    DeptDao() = default;
};
