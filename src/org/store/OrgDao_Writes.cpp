// The organisation store's bulk writes of departments, memberships, classes and their people.
#include "org/store/OrgDao.h"

#include "org/store/detail/OrgDatabase.h"

#include "foundation/db/DbConnection.h"

using org_db::flag;
using org_db::u32;
using org_db::u64;

namespace {

// Replaces one row per record (see org_db::replaceRow) in one transaction, then hands the
// profiles the records carry to the user module in the mode.
template<typename Record>
void saveMembers(const QList<std::shared_ptr<Record>>& records, const QString& into,
                 QVariantList (*values)(const Record&), int mode)
{
    if (records.isEmpty())
        return;
    QList<DetailUserInfoPtr> profiles;
    const bool ran = org_db::inTransaction([&](DbConnection& db) {
        for (const auto& record : records) {
            if (!record)
                continue;
            (void)org_db::replaceRow(db, into, values(*record));
            if (record->userInfo)
                profiles.append(record->userInfo);
        }
    });
    if (ran && !profiles.isEmpty())
        org_db::handOverProfiles(std::move(profiles), mode);
}

QVariantList studentValues(const Student& s)
{
    return {u64(s.qwUid), u32(s.dwClassId), u32(s.dwUpdateTime), u64(s.qwWemUid), u32(s.dwUnitId)};
}

QVariantList guardianValues(const Guardian& g)
{
    return {u64(g.qwUid), u64(g.qwWemUid), u64(g.dwStudentUid), u32(g.dwClassId), u32(g.dwUpdateTime)};
}

QVariantList masterValues(const Master& m)
{
    return {u64(m.qwUid), u64(m.qwWemUid), u32(m.dwUnitId), u32(m.dwClassId), u32(m.dwCourseId), m.strCourseName};
}

} // namespace

void OrgDao::saveAllDept(const QList<DeptPtr>& depts) const
{
    if (depts.isEmpty())
        return;
    // One transaction: one commit (and its sync) for the list instead of one per statement; the
    // three statements are prepared once for the list, not once per department.
    org_db::inTransaction([&](DbConnection& db) {
        auto find = db.prepare(QStringLiteral("select 1 from dept where deptid = ? and unitid = ?"));
        auto update = db.prepare(
            QStringLiteral("update dept set deptname = ?, shortname = ?, time = ?, gid = ?, parentid = ?, "
                           "managerid = ?, seq = ?, allowgroup = ?, allowbatch = ?, subcount = ?, usercount = ? "
                           "where deptid = ? and unitid = ?"));
        auto insert = db.prepare(QStringLiteral("insert into dept (deptid, deptname, shortname, time, gid, unitid, "
                                                "parentid, managerid, seq, allowgroup, allowbatch, subcount, "
                                                "usercount) values (?,?,?,?,?,?,?,?,?,?,?,?,?)"));
        if (!find || !update || !insert)
            return;
        for (const DeptPtr& d : depts) {
            if (!d)
                continue;
            bool stored = false;
            if (auto rows = find.value().query({u32(d->dwDeptId), u32(d->dwUnitId)}))
                stored = rows.value().next();
            if (stored)
                (void)update.value().execute({d->strDeptName, d->strShortName, u32(d->dwUpdateTime), u32(d->dwGid),
                                              u32(d->dwParentId), u64(d->qwManagerId), u32(d->dwSeq),
                                              flag(d->bAllowGroup), flag(d->bAllowBatch), u64(d->dwSubCount),
                                              u64(d->dwUserCount), u32(d->dwDeptId), u32(d->dwUnitId)});
            else
                (void)insert.value().execute({u32(d->dwDeptId), d->strDeptName, d->strShortName,
                                              u32(d->dwUpdateTime), u32(d->dwGid), u32(d->dwUnitId),
                                              u32(d->dwParentId), u64(d->qwManagerId), u32(d->dwSeq),
                                              flag(d->bAllowGroup), flag(d->bAllowBatch), u64(d->dwSubCount),
                                              u64(d->dwUserCount)});
        }
    });
}

void OrgDao::deleteDeptByUnitId(std::uint32_t unitId) const
{
    org_db::update(QStringLiteral("delete from dept where unitid =?"), {u32(unitId)});
}

void OrgDao::deleteDeptByDeptId(std::uint32_t deptId, std::uint32_t unitId) const
{
    org_db::update(QStringLiteral("delete from dept where deptid = ? and unitid =?"), {u32(deptId), u32(unitId)});
}

std::uint32_t OrgDao::getDeptLastUpdateTimeByUnitId(std::uint32_t unitId) const
{
    return static_cast<std::uint32_t>(
        org_db::firstInteger(QStringLiteral("select max(time) from dept where unitid = ?"), {u32(unitId)}));
}

void OrgDao::saveDepUserCount(const QList<DeptPtr>& depts) const
{
    org_db::inTransaction([&](DbConnection& db) {
        auto statement = db.prepare(QStringLiteral("update dept set usercount=? where deptid=? and unitid=?"));
        if (!statement)
            return;
        for (const DeptPtr& d : depts) {
            if (d)
                (void)statement.value().execute({u64(d->dwUserCount), u32(d->dwDeptId), u32(d->dwUnitId)});
        }
    });
}

void OrgDao::saveAllDeptUser(const QList<DeptUserPtr>& members) const
{
    if (members.isEmpty())
        return;
    QList<DetailUserInfoPtr> profiles;
    const bool ran = org_db::inTransaction([&](DbConnection& db) {
        for (const DeptUserPtr& m : members) {
            if (!m)
                continue;
            // A member whose account is not active keeps no membership, but its profile is kept.
            if (!m->userInfo || m->userInfo->dwStatus == 0)
                (void)org_db::replaceRow(db, QStringLiteral("deptuser (uid,deptid,unitid,seq,updatetime) VALUES(?,?,?,?,?)"),
                                         {u64(m->qwUid), u32(m->dwDeptId), u32(m->dwUnitId), u32(m->dwSeq),
                                          u32(m->dwUpdateTime)});
            if (m->userInfo)
                profiles.append(m->userInfo);
        }
    });
    if (ran && !profiles.isEmpty())
        org_db::handOverProfiles(std::move(profiles), DetailUserInfo::MergeDepartmentStaff);
}

void OrgDao::deleteUserByUnitId(std::uint32_t unitId) const
{
    org_db::update(QStringLiteral("delete from deptuser where unitid = ?"), {u32(unitId)});
}

void OrgDao::deleteDeptUserByUid(std::uint64_t uid) const
{
    org_db::inTransaction(
        [&](DbConnection& db) { (void)db.executeUpdate(QStringLiteral("delete from deptuser where uid=?"), {u64(uid)}); });
}

void OrgDao::deleteUserByArray(const QVariantList& removals, std::uint32_t unitId) const
{
    org_db::inDatabase([&](DbConnection& db) {
        for (const QVariant& entry : removals) {
            const QVariantMap removal = entry.toMap();
            const quint64 uid = org_db::parseId(removal.value(QStringLiteral("uid"))).value_or(0);
            const auto deptId = static_cast<quint32>(org_db::parseId(removal.value(QStringLiteral("dept_id"))).value_or(0));
            (void)db.executeUpdate(QStringLiteral("delete from deptuser where uid = ? and deptid = ? and unitid = ?"),
                                   {u64(uid), u32(deptId), u32(unitId)});
            (void)db.executeUpdate(
                QStringLiteral("delete from info where uid = ? and not exists(select 1 from deptuser where uid= ? ) "),
                {u64(uid), u64(uid)});
        }
    });
}

std::uint32_t OrgDao::getDeptUserLastUpdateTime(std::uint32_t unitId) const
{
    return static_cast<std::uint32_t>(
        org_db::firstInteger(QStringLiteral("select max(updatetime) from deptuser where unitid = ?"), {u32(unitId)}));
}

void OrgDao::saveAllClass(const QList<ClassInfoPtr>& classes) const
{
    org_db::inTransaction([&](DbConnection& db) {
        for (const ClassInfoPtr& c : classes) {
            if (!c)
                continue;
            bool stored = false;
            if (auto rows = db.executeQuery(QStringLiteral("select * from class where classid = ? and unitid = ?"),
                                            {u32(c->dwClassId), u32(c->dwUnitId)}))
                stored = rows.value().next();
            const QVariantList fields{c->strClassName,     c->strShortName,    u32(c->dwType),      u32(c->dwGid),
                                      u32(c->dwGid1),      u32(c->dwUnitId),   u32(c->dwUpdateTime), u64(c->dwGrade),
                                      u64(c->qwManager1),  u64(c->qwManager2), u64(c->dwUsercount)};
            if (stored)
                (void)db.executeUpdate(
                    QStringLiteral("update class set classname = ?, shortname = ?, type = ?, gid = ?, gid1 = ?, "
                                   "unitid = ?, time = ?, grade = ?, manager1 = ?, manager2 = ?, usercount = ? "
                                   "where classid = ?"),
                    fields + QVariantList{u32(c->dwClassId)});
            else
                (void)db.executeUpdate(
                    QStringLiteral("insert into class (classid, classname, shortname, type, gid, gid1, unitid, time, "
                                   "grade, manager1, manager2, usercount) values (?,?,?,?,?,?,?,?,?,?,?,?)"),
                    QVariantList{u32(c->dwClassId)} + fields);
        }
    });
}

void OrgDao::deleteClassByUnitId(std::uint32_t unitId) const
{
    org_db::update(QStringLiteral("delete from class where unitid =?"), {u32(unitId)});
}

void OrgDao::saveAllStudent(const QList<StudentPtr>& students) const
{
    saveMembers(students,
                QStringLiteral("student(uid,classid,updatetime, wemuid, unitid) VALUES(?,?,?,?,?)"),
                &studentValues, DetailUserInfo::MergeClassStudents);
}

void OrgDao::saveAllGuardian(const QList<GuardianPtr>& guardians) const
{
    saveMembers(guardians,
                QStringLiteral("guardian(uid,wemuid,studentuid,classid,updatetime) VALUES(?,?,?,?,?)"),
                &guardianValues, DetailUserInfo::MergeGuardians);
}

void OrgDao::saveAllMaster(const QList<MasterPtr>& masters) const
{
    saveMembers(masters,
                QStringLiteral("[master](uid,wemuid, unitid,classid,courseid,coursename) VALUES(?,?,?,?,?,?)"),
                &masterValues, DetailUserInfo::MergeClassMasters);
}

void OrgDao::deleteStudentByClasssId(std::uint32_t classId) const
{
    org_db::update(QStringLiteral("delete from student where classid =?"), {u32(classId)});
}

void OrgDao::deleteGuardianByClasssId(std::uint32_t classId) const
{
    org_db::update(QStringLiteral("delete from guardian where classid =?"), {u32(classId)});
}

void OrgDao::deleteMasterByClasssId(std::uint32_t classId) const
{
    org_db::update(QStringLiteral("delete from master where classid =?"), {u32(classId)});
}
