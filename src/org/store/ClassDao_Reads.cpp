// The class store's reads.
#include "org/store/ClassDao.h"

#include "org/store/detail/OrgDatabase.h"
#include "org/store/detail/RowReaders.h"

#include "foundation/db/DbConnection.h"

#include <algorithm>

using org_db::u32;
using org_db::u64;

namespace {

// The records of the rows, each with its stored profile read inside the same block.
template<typename Record>
QList<std::shared_ptr<Record>> peopleRows(const QString& sql, const QVariantList& values,
                                          std::shared_ptr<Record> (*fromRow)(const DbResultSet&), bool withProfiles)
{
    QList<std::shared_ptr<Record>> records;
    org_db::inDatabase([&](DbConnection& db) {
        auto rows = db.executeQuery(sql, values);
        while (rows && rows.value().next())
            records.append(fromRow(rows.value()));
        if (rows)
            rows.value().close();
        if (withProfiles)
            org_db::attachStoredProfiles(records);
    });
    return records;
}

template<typename Record>
std::shared_ptr<Record> onePerson(const QString& sql, std::uint64_t uid, std::shared_ptr<Record> (*fromRow)(const DbResultSet&))
{
    const auto records = peopleRows<Record>(sql, {u64(uid)}, fromRow, true);
    if (records.isEmpty())
        return nullptr;
    // Without a stored profile the record still comes, with an empty one.
    if (!records.first()->userInfo)
        records.first()->userInfo = std::make_shared<DetailUserInfo>();
    return records.first();
}

// The records whose profile is stored, by its second phonetic form (plain text order; a
// profile without one sorts first).
template<typename Record>
QList<std::shared_ptr<Record>> withProfilesBySpell(QList<std::shared_ptr<Record>> records)
{
    records.removeIf([](const auto& record) { return !record->userInfo; });
    std::stable_sort(records.begin(), records.end(), [](const auto& a, const auto& b) {
        return QString::compare(a->userInfo->strSpell2, b->userInfo->strSpell2, Qt::CaseSensitive) < 0;
    });
    return records;
}

QList<qint64> uidRows(const QString& sql, const QVariantList& values)
{
    QList<qint64> uids;
    org_db::inDatabase([&](DbConnection& db) {
        auto rows = db.executeQuery(sql, values);
        while (rows && rows.value().next())
            uids.append(rows.value().int64(0));
    });
    return uids;
}

QList<ClassInfoPtr> classRows(const QString& sql, const QVariantList& values)
{
    QList<ClassInfoPtr> classes;
    org_db::inDatabase([&](DbConnection& db) {
        auto rows = db.executeQuery(sql, values);
        while (rows && rows.value().next())
            classes.append(org_rows::classInfo(rows.value()));
    });
    return classes;
}

std::uint32_t count(const QString& sql, std::uint32_t classId)
{
    return static_cast<std::uint32_t>(org_db::firstInteger(sql, {u32(classId)}));
}

} // namespace

ClassInfoPtr ClassDao::getClassInfoByClassId(std::uint32_t classId) const
{
    const auto classes = classRows(QStringLiteral("select * from class where classid = ? limit 1"), {u32(classId)});
    return classes.isEmpty() ? nullptr : classes.first();
}

QList<ClassInfoPtr> ClassDao::getClassesInfoByUnitId(std::uint32_t unitId) const
{
    return classRows(QStringLiteral("select * from class where unitid = ? order by shortname, classname"), {u32(unitId)});
}

bool ClassDao::hasClassDataByUnitId(std::uint32_t unitId) const
{
    return org_db::firstInteger(QStringLiteral("select 1 from class where unitid = ? limit 1"), {u32(unitId)}) == 1;
}

StudentPtr ClassDao::getStudentInfoByUid(std::uint64_t uid) const
{
    return onePerson<Student>(QStringLiteral("select * from student where uid=? limit 1"), uid, &org_rows::student);
}

MasterPtr ClassDao::getMasterInfoByUid(std::uint64_t uid) const
{
    return onePerson<Master>(QStringLiteral("select * from master where uid=? limit 1"), uid, &org_rows::master);
}

GuardianPtr ClassDao::getGuardianByUid(std::uint64_t uid) const
{
    return onePerson<Guardian>(QStringLiteral("select * from guardian where uid=? limit 1"), uid, &org_rows::guardian);
}

QList<StudentPtr> ClassDao::getStudentsInfoByClassId(std::uint32_t classId) const
{
    return withProfilesBySpell(peopleRows<Student>(QStringLiteral("select * from student where classid = ?"),
                                                   {u32(classId)}, &org_rows::student, true));
}

QList<MasterPtr> ClassDao::getMastersInfoByClassId(std::uint32_t classId) const
{
    return withProfilesBySpell(peopleRows<Master>(QStringLiteral("select * from master where classid=?"), {u32(classId)},
                                                  &org_rows::master, true));
}

QList<GuardianPtr> ClassDao::getGuardiansInfoByClassId(std::uint32_t classId) const
{
    return withProfilesBySpell(peopleRows<Guardian>(QStringLiteral("select * from guardian where classid = ?"),
                                                    {u32(classId)}, &org_rows::guardian, true));
}

QList<MasterPtr> ClassDao::getMastersInfoWithoutUserInfoByClassId(std::uint32_t classId) const
{
    return peopleRows<Master>(QStringLiteral("select * from master where master.classid = ?"), {u32(classId)},
                              &org_rows::master, false);
}

std::uint32_t ClassDao::getStudentCountByClassId(std::uint32_t classId) const
{
    return count(QStringLiteral("select count(1) from student where classid = ?"), classId);
}

std::uint32_t ClassDao::getMasterCountByClassId(std::uint32_t classId) const
{
    return count(QStringLiteral("select count(1) from master where classid = ?"), classId);
}

std::uint32_t ClassDao::getGuardianCountByClassId(std::uint32_t classId) const
{
    return count(QStringLiteral("select count(1) from guardian where classid = ?"), classId);
}

QList<qint64> ClassDao::getClassmateUidsByUid(std::uint64_t uid) const
{
    return uidRows(QStringLiteral("select uid from student where (classid = (select classid from student where uid=?))"),
                   {u64(uid)});
}

QList<qint64> ClassDao::getClassMembersWithClassid(std::uint32_t classId, std::int32_t kind) const
{
    QString sql = QStringLiteral("SELECT uid FROM master where classid = ?");
    QVariantList values{u32(classId)};
    if (kind == kWithStudents) {
        sql += QStringLiteral(" UNION SELECT uid FROM student where classid = ?");
        values.append(u32(classId));
    }
    if (kind == kWithGuardians) {
        sql += QStringLiteral(" UNION SELECT uid FROM guardian where classid = ?");
        values.append(u32(classId));
    }
    return uidRows(sql, values);
}
