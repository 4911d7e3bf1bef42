#include "org/store/detail/RowReaders.h"

#include "org/store/detail/OrgDatabase.h"

#include "foundation/db/DbResultSet.h"

using org_db::columnFlag;
using org_db::columnText;
using org_db::columnU32;
using org_db::columnU64;

namespace org_rows {

UnitPtr unit(const DbResultSet& row)
{
    auto unit = std::make_shared<Unit>();
    unit->dwUnitId = columnU32(row, QStringLiteral("unitid"));
    unit->strUnitCode = columnText(row, QStringLiteral("unitcode"));
    unit->strUnitName = columnText(row, QStringLiteral("unitname"));
    unit->strShortName = columnText(row, QStringLiteral("shortname"));
    unit->dwUpdateTime = columnU32(row, QStringLiteral("time"));
    unit->dwUnitType = columnU32(row, QStringLiteral("type"));
    unit->dwParentId = columnU32(row, QStringLiteral("parentid"));
    unit->dwSeq = columnU32(row, QStringLiteral("seq"));
    return unit;
}

DeptPtr dept(const DbResultSet& row)
{
    auto dept = std::make_shared<Dept>();
    dept->dwDeptId = columnU32(row, QStringLiteral("deptid"));
    dept->strDeptName = columnText(row, QStringLiteral("deptname"));
    dept->strShortName = columnText(row, QStringLiteral("shortname"));
    dept->dwUpdateTime = columnU32(row, QStringLiteral("time"));
    dept->dwGid = columnU32(row, QStringLiteral("gid"));
    dept->dwUnitId = columnU32(row, QStringLiteral("unitid"));
    dept->dwParentId = columnU32(row, QStringLiteral("parentid"));
    dept->qwManagerId = columnU64(row, QStringLiteral("managerid"));
    dept->dwSeq = columnU32(row, QStringLiteral("seq"));
    dept->bAllowGroup = columnFlag(row, QStringLiteral("allowgroup"));
    dept->bAllowBatch = columnFlag(row, QStringLiteral("allowbatch"));
    dept->dwSubCount = columnU32(row, QStringLiteral("subcount"));
    dept->dwUserCount = columnU32(row, QStringLiteral("usercount"));
    return dept;
}

DeptUserPtr deptUser(const DbResultSet& row)
{
    auto member = std::make_shared<DeptUser>();
    member->qwUid = columnU64(row, QStringLiteral("uid"));
    member->dwDeptId = columnU32(row, QStringLiteral("deptid"));
    member->dwUnitId = columnU32(row, QStringLiteral("unitid"));
    member->dwSeq = columnU32(row, QStringLiteral("seq"));
    member->dwUpdateTime = columnU32(row, QStringLiteral("updatetime"));
    return member;
}

ClassInfoPtr classInfo(const DbResultSet& row)
{
    auto info = std::make_shared<ClassInfo>();
    info->dwClassId = columnU32(row, QStringLiteral("classid"));
    info->strClassName = columnText(row, QStringLiteral("classname"));
    info->strShortName = columnText(row, QStringLiteral("shortname"));
    info->dwUpdateTime = columnU32(row, QStringLiteral("time"));
    info->dwGid = columnU32(row, QStringLiteral("gid"));
    info->dwGid1 = columnU32(row, QStringLiteral("gid1"));
    info->dwUnitId = columnU32(row, QStringLiteral("unitid"));
    info->dwType = columnU32(row, QStringLiteral("type"));
    info->dwGrade = columnU32(row, QStringLiteral("grade"));
    info->dwUsercount = columnU32(row, QStringLiteral("usercount"));
    info->qwManager1 = columnU64(row, QStringLiteral("manager1"));
    info->qwManager2 = columnU64(row, QStringLiteral("manager2"));
    return info;
}

StudentPtr student(const DbResultSet& row)
{
    auto student = std::make_shared<Student>();
    student->qwUid = columnU64(row, QStringLiteral("uid"));
    student->qwWemUid = columnU64(row, QStringLiteral("wemuid"));
    student->dwUnitId = columnU32(row, QStringLiteral("unitid"));
    student->dwClassId = columnU32(row, QStringLiteral("classid"));
    student->dwUpdateTime = columnU32(row, QStringLiteral("updatetime"));
    return student;
}

MasterPtr master(const DbResultSet& row)
{
    auto master = std::make_shared<Master>();
    master->qwUid = columnU64(row, QStringLiteral("uid"));
    master->qwWemUid = columnU64(row, QStringLiteral("wemuid"));
    master->dwUnitId = columnU32(row, QStringLiteral("unitid"));
    master->dwClassId = columnU32(row, QStringLiteral("classid"));
    master->dwCourseId = columnU32(row, QStringLiteral("courseid"));
    master->strCourseName = columnText(row, QStringLiteral("coursename"));
    return master;
}

GuardianPtr guardian(const DbResultSet& row)
{
    auto guardian = std::make_shared<Guardian>();
    guardian->qwUid = columnU64(row, QStringLiteral("uid"));
    guardian->qwWemUid = columnU64(row, QStringLiteral("wemuid"));
    // 64-bit: student ids pass 2^32, and rows stored before hold the same integers.
    guardian->dwStudentUid = columnU64(row, QStringLiteral("studentuid"));
    guardian->dwClassId = columnU32(row, QStringLiteral("classid"));
    guardian->dwUpdateTime = columnU32(row, QStringLiteral("updatetime"));
    return guardian;
}

} // namespace org_rows
