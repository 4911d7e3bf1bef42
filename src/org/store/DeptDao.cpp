#include "org/store/DeptDao.h"

#include "org/store/detail/OrgDatabase.h"

#include "foundation/db/DbConnection.h"

using org_db::flag;
using org_db::u32;
using org_db::u64;

using org_db::forEachRecord;
using org_db::run;
using org_db::runAll;

DeptDao& DeptDao::instance()
{
    static DeptDao dao;
    return dao;
}

bool DeptDao::batchAddDeptInfo(const QList<DeptPtr>& depts) const
{
    return forEachRecord<Dept>(depts, false, [](DbConnection& db, const Dept& d) {
        return run(db,
                   QStringLiteral("insert into dept (deptid, deptname, shortname, gid, unitid, parentid, managerid, seq, "
                                  "allowgroup, allowbatch, subcount, usercount) values (?,?,?,?,?,?,?,?,?,?,?,?)"),
                   {u32(d.dwDeptId), d.strDeptName, d.strShortName, u32(d.dwGid), u32(d.dwUnitId), u32(d.dwParentId),
                    u64(d.qwManagerId), u32(d.dwSeq), flag(d.bAllowGroup), flag(d.bAllowBatch), u64(d.dwSubCount),
                    u64(d.dwUserCount)});
    });
}

bool DeptDao::batchSaveDept(const QList<DeptPtr>& depts) const
{
    return forEachRecord<Dept>(depts, false, [](DbConnection& db, const Dept& d) {
        bool stored = false;
        if (auto rows = db.executeQuery(QStringLiteral("select 1 from dept where deptid = ? and unitid = ? limit 1"),
                                        {u32(d.dwDeptId), u32(d.dwUnitId)}))
            stored = rows.value().next();
        if (stored)
            return run(db,
                       QStringLiteral("update dept set deptname = ?, shortname = ?, time = ?, gid = ?, managerid = ?, "
                                      "seq = ?, allowgroup = ?, allowbatch = ?, subcount = ?where deptid = ? and unitid = ?"),
                       {d.strDeptName, d.strShortName, u32(d.dwUpdateTime), u32(d.dwGid), u64(d.qwManagerId),
                        u32(d.dwSeq), flag(d.bAllowGroup), flag(d.bAllowBatch), u64(d.dwSubCount), u32(d.dwDeptId),
                        u32(d.dwUnitId)});
        return run(db,
                   QStringLiteral("insert into dept (deptid, deptname, shortname, time, gid, unitid, managerid, seq, "
                                  "allowgroup, allowbatch, subcount) values (?,?,?,?,?,?,?,?,?,?,?)"),
                   {u32(d.dwDeptId), d.strDeptName, d.strShortName, u32(d.dwUpdateTime), u32(d.dwGid), u32(d.dwUnitId),
                    u64(d.qwManagerId), u32(d.dwSeq), flag(d.bAllowGroup), flag(d.bAllowBatch), u64(d.dwSubCount)});
    });
}

bool DeptDao::batchPerfectDeptInfo(const QList<DeptPtr>& depts) const
{
    return forEachRecord<Dept>(depts, false, [](DbConnection& db, const Dept& d) {
        return run(db,
                   QStringLiteral("update dept set deptname = ?, shortname = ?, gid = ?, managerid = ?, seq = ?, "
                                  "allowgroup = ?, allowbatch = ? where deptid = ?"),
                   {d.strDeptName, d.strShortName, u32(d.dwGid), u64(d.qwManagerId), u32(d.dwSeq), flag(d.bAllowGroup),
                    flag(d.bAllowBatch), u32(d.dwDeptId)});
    });
}

bool DeptDao::saveDeptInfo(const Dept& d) const
{
    return org_db::update(
        QStringLiteral("REPLACE INTO dept (deptid, deptname, shortname, time, gid, unitid, parentid, managerid, seq, "
                       "allowgroup, allowbatch, subcount, usercount) values (?,?,?,?,?,?,?,?,?,?,?,?,?)"),
        {u32(d.dwDeptId), d.strDeptName, d.strShortName, u32(d.dwUpdateTime), u32(d.dwGid), u32(d.dwUnitId),
         u32(d.dwParentId), u64(d.qwManagerId), u32(d.dwSeq), flag(d.bAllowGroup), flag(d.bAllowBatch),
         u64(d.dwSubCount), u64(d.dwUserCount)});
}

bool DeptDao::updateDeptByDeptId(std::uint32_t deptId, std::uint64_t parentDeptId, std::uint32_t unitId) const
{
    return runAll(true, [&](DbConnection& db) {
        return run(db, QStringLiteral("update dept set parentid = ? where deptid = ? and unitid = ?"),
                   {u64(parentDeptId), u32(deptId), u32(unitId)});
    });
}

bool DeptDao::deleteDeptByDeptId(std::uint32_t deptId, std::uint32_t unitId) const
{
    return runAll(false, [&](DbConnection& db) {
        const bool dept = run(db, QStringLiteral("delete from dept where deptid = ? and unitid =?"), {u32(deptId), u32(unitId)});
        const bool members =
            run(db, QStringLiteral("delete from deptuser where deptid = ? and unitid = ?"), {u32(deptId), u32(unitId)});
        return dept && members;
    });
}

bool DeptDao::deleteAllDept() const
{
    return runAll(false, [](DbConnection& db) {
        const bool members = run(db, QStringLiteral("delete from deptuser"), {});
        return run(db, QStringLiteral("delete from dept"), {}) && members;
    });
}

bool DeptDao::batchSaveDeptUser(const QList<DeptUserPtr>& members) const
{
    return forEachRecord<DeptUser>(members, true, [](DbConnection& db, const DeptUser& m) {
        return org_db::replaceRow(db, QStringLiteral("deptuser (uid,deptid,unitid,seq) VALUES(?,?,?,?)"),
                                  {u64(m.qwUid), u32(m.dwDeptId), u32(m.dwUnitId), u32(m.dwSeq)});
    });
}

bool DeptDao::saveDeptUser(const DeptUser& member) const
{
    return batchSaveDeptUser({std::make_shared<DeptUser>(member)});
}

bool DeptDao::deleteUserByUid(std::uint64_t uid, std::uint32_t deptId, std::uint32_t unitId) const
{
    return org_db::update(QStringLiteral("delete from deptuser where uid = ? and deptid = ? and unitid = ?"),
                          {u64(uid), u32(deptId), u32(unitId)});
}

void DeptDao::saveDepUserCount(const QHash<std::uint32_t, DeptPtr>& counts) const
{
    org_db::inTransaction([&](DbConnection& db) {
        for (auto entry = counts.cbegin(); entry != counts.cend(); ++entry) {
            if (entry.value())
                (void)run(db, QStringLiteral("update dept set usercount=? where deptid=?"),
                          {u64(entry.value()->dwUserCount), u32(entry.key())});
        }
    });
}

void DeptDao::calcDeptUserCount() const
{
    org_db::inDatabase([](DbConnection& db) {
        for (const char* sql :
             {"update dept set usercount = 0 ", "drop table if exists temp_dept;",
              "drop INDEX if exists [idx_temp_dept_deptid_unitid];",
              "create temporary table temp_dept(unitid, deptid, usercount);",
              "CREATE INDEX [idx_temp_dept_deptid_unitid] ON [temp_dept] ([deptid], [unitid]); ",
              "insert into temp_dept(unitid, deptid, usercount)          select unitid, deptid, count(1) as usercount "
              "from deptuser group by unitid, deptid;",
              "update dept          set usercount =          (select usercount from temp_dept where dept.deptid= "
              "temp_dept.deptid and dept.unitid= temp_dept.unitid)          ",
              "drop INDEX [idx_temp_dept_deptid_unitid];", "drop table temp_dept;"})
            (void)db.executeUpdate(QString::fromLatin1(sql));
    });
}
