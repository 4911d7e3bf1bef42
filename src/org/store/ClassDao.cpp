#include "org/store/ClassDao.h"

#include "org/store/detail/OrgDatabase.h"

#include "foundation/db/DbConnection.h"

#include "user/core/CurUserInfo.h"

using org_db::u32;
using org_db::u64;
using org_db::forEachRecord;
using org_db::run;
using org_db::runAll;

namespace {

bool replaceStudent(DbConnection& db, const Student& s)
{
    return org_db::replaceRow(db, QStringLiteral("student(uid,classid, wemuid, unitid) VALUES(?,?,?,?)"),
                              {u64(s.qwUid), u32(s.dwClassId), u64(s.qwWemUid), u32(s.dwUnitId)});
}

} // namespace

ClassDao& ClassDao::instance()
{
    static ClassDao dao;
    return dao;
}

bool ClassDao::batchSaveClassInfo(const QList<ClassInfoPtr>& classes) const
{
    // One transaction for the list: a commit per class wrote and encrypted the class table's
    // pages again for each of a university's hundreds of classes.
    return forEachRecord<ClassInfo>(classes, true, [](DbConnection& db, const ClassInfo& c) {
        bool stored = false;
        if (auto rows = db.executeQuery(QStringLiteral("select 1 from class where classid = ? and unitid = ? limit 1"),
                                        {u32(c.dwClassId), u32(c.dwUnitId)}))
            stored = rows.value().next();
        if (stored)
            return run(db,
                       QStringLiteral("update class set classname = ?, shortname = ?, type = ?, gid = ?, gid1 = ?,manager1 "
                                      "= ?, manager2 = ?, usercount = ? where classid = ?"),
                       {c.strClassName, c.strShortName, u32(c.dwType), u32(c.dwGid), u32(c.dwGid1), u64(c.qwManager1),
                        u64(c.qwManager2), u64(c.dwUsercount), u32(c.dwClassId)});
        return run(db,
                   QStringLiteral("insert into class (classid, classname, shortname, type, gid, gid1, unitid, grade, "
                                  "manager1, manager2, usercount) values (?,?,?,?,?,?,?,?,?,?,?)"),
                   {u32(c.dwClassId), c.strClassName, c.strShortName, u32(c.dwType), u32(c.dwGid), u32(c.dwGid1),
                    u32(c.dwUnitId), u64(c.dwGrade), u64(c.qwManager1), u64(c.qwManager2), u64(c.dwUsercount)});
    });
}

bool ClassDao::saveClassInfo(const ClassInfo& c) const
{
    return org_db::update(QStringLiteral("REPLACE INTO class (classid, classname, shortname, type, gid, gid1, unitid, "
                                         "grade, manager1, manager2, usercount) values (?,?,?,?,?,?,?,?,?,?,?)"),
                          {u32(c.dwClassId), c.strClassName, c.strShortName, u32(c.dwType), u32(c.dwGid), u32(c.dwGid1),
                           u32(c.dwUnitId), u64(c.dwGrade), u64(c.qwManager1), u64(c.qwManager2), u64(c.dwUsercount)});
}

bool ClassDao::batchPerfectClassInfo(const QList<ClassInfoPtr>& classes) const
{
    return forEachRecord<ClassInfo>(classes, true, [](DbConnection& db, const ClassInfo& c) {
        return run(db,
                   QStringLiteral("update class set classname = ?, shortname = ?, gid = ?, unitid = ?, manager1 = ?, "
                                  "manager2 = ?, usercount = ? where classid = ?"),
                   {c.strClassName, c.strShortName, u32(c.dwGid), u32(c.dwUnitId), u64(c.qwManager1), u64(c.qwManager2),
                    u64(c.dwUsercount), u32(c.dwClassId)});
    });
}

bool ClassDao::upadteGrade(std::uint64_t gradeId, std::uint32_t classId) const
{
    return runAll(true, [&](DbConnection& db) {
        return run(db, QStringLiteral("update class set grade = ? where classid = ?"), {u64(gradeId), u32(classId)});
    });
}

bool ClassDao::deleteClassByClassid(std::uint32_t classId, std::uint64_t fromGradeId) const
{
    return runAll(true, [&](DbConnection& db) {
        return run(db, QStringLiteral("update class set grade = ? where classid = ? and grade = ?"),
                   {u64(ClassInfo::kDetachedGrade), u32(classId), u64(fromGradeId)});
    });
}

bool ClassDao::deleteClassByClassid(std::uint32_t classId) const
{
    return runAll(true, [&](DbConnection& db) {
        const bool classRow = run(db, QStringLiteral("delete from class where classid = ?"), {u32(classId)});
        const bool students = run(db, QStringLiteral("delete from student where classid = ?"), {u32(classId)});
        const bool masters = run(db, QStringLiteral("delete from master where classid = ?"), {u32(classId)});
        return classRow && students && masters;
    });
}

bool ClassDao::deleteAllClass() const
{
    return runAll(false, [](DbConnection& db) {
        const bool students = run(db, QStringLiteral("delete from student"), {});
        const bool masters = run(db, QStringLiteral("delete from master"), {});
        const bool classes = run(db, QStringLiteral("delete from class"), {});
        return students && masters && classes;
    });
}

bool ClassDao::batchSaveStudent(const QList<StudentPtr>& students) const
{
    return forEachRecord<Student>(students, true, &replaceStudent);
}

bool ClassDao::saveStudent(const Student& student) const
{
    return runAll(true, [&](DbConnection& db) { return replaceStudent(db, student); });
}

bool ClassDao::deleteStudentByStudentid(std::uint64_t uid) const
{
    return runAll(true, [&](DbConnection& db) {
        return run(db, QStringLiteral("delete from student where uid = ?"), {u64(uid)});
    });
}

bool ClassDao::deleteStudentByStudentid(std::uint64_t uid, std::uint32_t fromClassId) const
{
    return runAll(true, [&](DbConnection& db) {
        return run(db, QStringLiteral("delete from student where uid = ? and classid = ?"), {u64(uid), u32(fromClassId)});
    });
}

bool ClassDao::batchSaveMaster(const QList<MasterPtr>& masters) const
{
    return forEachRecord<Master>(masters, true, [](DbConnection& db, const Master& m) {
        return org_db::replaceRow(db, QStringLiteral("master(uid,wemuid, unitid,classid,courseid,coursename) VALUES(?,?,?,?,?,?)"),
                                  {u64(m.qwUid), u64(m.qwWemUid), u32(m.dwUnitId), u32(m.dwClassId), u32(m.dwCourseId), m.strCourseName});
    });
}

void ClassDao::calcClassUserCount() const
{
    const DetailUserInfoPtr me = CurUserInfo::instance().detailUserInfo();
    const std::int64_t type = me ? me->dwType : 0;
    const QString students = type == 3 ? QString() : QStringLiteral("+ (select count(1) from student where classid = class.classid)");
    const QString guardians =
        type == 2 ? QString() : QStringLiteral("+ (select count(1) from guardian where classid = class.classid )");
    org_db::update(QStringLiteral("update class set usercount = (%1 %2 %3)")
                       .arg(QStringLiteral("(select count(1) from master where classid = class.classid)"), students, guardians),
                   {});
}
