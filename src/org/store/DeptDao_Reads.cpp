// The department store's reads.
#include "org/store/DeptDao.h"

#include "org/store/detail/OrgDatabase.h"
#include "org/store/detail/RowReaders.h"

#include "foundation/category/CollectionExt.h"
#include "foundation/db/DbConnection.h"

#include "platform/Log.h"

#include <QSet>

using org_db::u32;
using org_db::u64;

namespace {

QList<DeptPtr> deptRows(DbConnection& db, const QString& sql, const QVariantList& values)
{
    QList<DeptPtr> depts;
    auto rows = db.executeQuery(sql, values);
    while (rows && rows.value().next())
        depts.append(org_rows::dept(rows.value()));
    return depts;
}

QList<DeptPtr> deptRows(const QString& sql, const QVariantList& values)
{
    QList<DeptPtr> depts;
    org_db::inDatabase([&](DbConnection& db) { depts = deptRows(db, sql, values); });
    return depts;
}

// Appends the subtree's members (depth first) that the list does not hold yet. `visited` keeps
// the departments walked, so a loop in stored parent links ends the walk instead of recursing
// for ever.
void rescurseAllUserIdInDept(std::uint32_t deptId, std::uint32_t unitId, std::uint32_t gender, DbConnection& db,
                             QList<qint64>& result, QSet<std::uint32_t>& visited, bool& cycleLogged)
{
    if (visited.contains(deptId)) {
        if (!cycleLogged)
            LOG_WARN("department %@ of unit %@ is its own ancestor: its subtree is walked once", deptId, unitId);
        cycleLogged = true;
        return;
    }
    visited.insert(deptId);
    auto rows = gender != 0
                    ? db.executeQuery(QStringLiteral("SELECT uid FROM info WHERE uid in (SELECT uid FROM deptuser WHERE "
                                                     "deptid=? AND unitid=?) AND sex=?"),
                                      {u32(deptId), u32(unitId), u32(gender)})
                    : db.executeQuery(QStringLiteral("SELECT uid FROM deptuser WHERE deptid=? AND unitid=?"),
                                      {u32(deptId), u32(unitId)});
    QSet<qint64> seen(result.cbegin(), result.cend());
    while (rows && rows.value().next()) {
        const qint64 uid = rows.value().int64(0);
        if (!seen.contains(uid)) {
            seen.insert(uid);
            result.append(uid);
        }
    }
    if (rows)
        rows.value().close();
    for (const DeptPtr& sub : DeptDao::subDeptsWithDeptId(deptId, unitId, db))
        rescurseAllUserIdInDept(sub->dwDeptId, sub->dwUnitId, gender, db, result, visited, cycleLogged);
}

} // namespace

DeptPtr DeptDao::getDeptByDeptId(std::uint32_t deptId, std::uint32_t unitId) const
{
    const QList<DeptPtr> depts =
        deptRows(QStringLiteral("select * from dept where deptid = ? and unitid = ? limit 1"), {u32(deptId), u32(unitId)});
    return depts.isEmpty() ? nullptr : depts.first();
}

DeptPtr DeptDao::getDeptByGid(std::uint32_t gid) const
{
    const QList<DeptPtr> depts = deptRows(QStringLiteral("select * from dept where gid = ? limit 1"), {u32(gid)});
    return depts.isEmpty() ? nullptr : depts.first();
}

QList<DeptPtr> DeptDao::getDeptInfoByUnitId(std::uint32_t unitId) const
{
    return deptRows(QStringLiteral("select * from dept where unitid = ? order by unitid, parentid, seq, shortname, deptname "),
                    {u32(unitId)});
}

QList<DeptPtr> DeptDao::getSubDeptByUnitId(std::uint32_t unitId) const
{
    return deptRows(QStringLiteral("select * from dept where parentid = 0 and unitid = ? order by seq, shortname, deptname "),
                    {u32(unitId)});
}

QList<DeptPtr> DeptDao::getSubDeptInfoByDeptId(std::uint32_t deptId, std::uint32_t unitId) const
{
    QList<DeptPtr> depts;
    org_db::inDatabase([&](DbConnection& db) { depts = subDeptsWithDeptId(deptId, unitId, db); });
    return depts;
}

QList<DeptPtr> DeptDao::subDeptsWithDeptId(std::uint32_t deptId, std::uint32_t unitId, DbConnection& db)
{
    return deptRows(db,
                    QStringLiteral("select * from dept where parentid = ? and unitid = ? order by unitid, parentid, seq, "
                                   "shortname, deptname"),
                    {u32(deptId), u32(unitId)});
}

QList<DeptUserPtr> DeptDao::getDeptUserByDept(std::uint32_t deptId, std::uint32_t unitId) const
{
    QList<DeptUserPtr> members;
    org_db::inDatabase([&](DbConnection& db) {
        auto rows = db.executeQuery(QStringLiteral("select * from deptuser where deptid=? and unitid=? order by seq"),
                                    {u32(deptId), u32(unitId)});
        while (rows && rows.value().next())
            members.append(org_rows::deptUser(rows.value()));
        // Profiles are read on the same queue, re-entrantly, inside this block.
        org_db::attachStoredProfiles(members);
    });
    return members;
}

DeptUserPtr DeptDao::getDeptUserByUid(std::uint64_t uid) const
{
    DeptUserPtr member;
    org_db::inDatabase([&](DbConnection& db) {
        auto rows = db.executeQuery(QStringLiteral("select * from deptuser where uid=?"), {u64(uid)});
        while (rows && rows.value().next()) {
            member = org_rows::deptUser(rows.value());
            if (member->dwDeptId != 0)
                break;
        }
        if (member)
            member->userInfo = org_db::storedProfile(member->qwUid);
    });
    return member;
}

bool DeptDao::isDeptUserByUid(std::uint64_t uid, std::uint32_t deptId, std::uint32_t unitId) const
{
    return org_db::firstInteger(QStringLiteral("select 1 from deptuser where uid = ? and deptid = ? and unitid = ? limit 1"),
                                {u64(uid), u32(deptId), u32(unitId)})
           == 1;
}

std::uint32_t DeptDao::getDeptUserCountByDept(std::uint32_t deptId, std::uint32_t unitId) const
{
    return static_cast<std::uint32_t>(org_db::firstInteger(
        QStringLiteral("select count(*) from deptuser where deptid = ? and unitid = ?"), {u32(deptId), u32(unitId)}));
}

QList<qint64> DeptDao::getUidsByDept(std::uint32_t deptId, std::uint32_t unitId, std::uint32_t gender) const
{
    QList<qint64> uids;
    org_db::inDatabase([&](DbConnection& db) {
        QSet<std::uint32_t> visited;
        bool cycleLogged = false;
        rescurseAllUserIdInDept(deptId, unitId, gender, db, uids, visited, cycleLogged);
    });
    return randomizedArray(uids);
}

QList<qint64> DeptDao::getDeptUserUidsByUid(std::uint64_t uid) const
{
    QList<qint64> uids;
    org_db::inDatabase([&](DbConnection& db) {
        auto rows = db.executeQuery(
            QStringLiteral("select uid from deptuser where (deptid = (select deptid from deptuser where uid=?)) order by seq "),
            {u64(uid)});
        while (rows && rows.value().next())
            uids.append(rows.value().int64(0));
    });
    return uids;
}

QList<std::pair<QVariant, DeptPtr>> DeptDao::getDeptsInfoByUids(const QVariantList& uids) const
{
    QList<std::pair<QVariant, DeptPtr>> result;
    QVariantList ids;
    for (const QVariant& element : uids) {
        if (const std::optional<quint64> id = org_db::parseId(element))
            ids.append(u64(*id));
    }
    if (ids.isEmpty())
        return result;
    DbConnection db(org_db::userDatabasePath());
    if (!db.openMaybeEncrypto())
        return result;
    QHash<quint64, quint32> deptOfUser;
    QSet<quint32> deptIds;
    QSet<quint32> unitIds;
    org_db::forEachChunk(ids, [&](const QString& marks, const QVariantList& chunk) {
        auto rows = db.executeQuery(QStringLiteral("select * from deptuser where uid in (%1)").arg(marks), chunk);
        while (rows && rows.value().next()) {
            const DeptUserPtr member = org_rows::deptUser(rows.value());
            deptIds.insert(member->dwDeptId);
            unitIds.insert(member->dwUnitId);
            deptOfUser.insert(member->qwUid, member->dwDeptId);
        }
    });
    if (deptIds.isEmpty())
        return result;
    const auto bound = [](const QSet<quint32>& values) {
        QVariantList list;
        for (const quint32 value : values)
            list.append(u32(value));
        return list;
    };
    // One statement per chunk of departments, with every unit seen (units are few).
    QHash<quint32, DeptPtr> depts;
    const QVariantList units = bound(unitIds);
    org_db::forEachChunk(bound(deptIds), [&](const QString& marks, const QVariantList& chunk) {
        const QString sql = QStringLiteral("select * from dept where deptid in (%1) and unitid in (%2) ")
                                .arg(marks, org_db::placeholders(units.size()));
        auto rows = db.executeQuery(sql, chunk + units);
        while (rows && rows.value().next()) {
            const DeptPtr dept = org_rows::dept(rows.value());
            depts.insert(dept->dwDeptId, dept);
        }
    });
    for (const QVariant& element : uids) {
        const std::optional<quint64> id = org_db::parseId(element);
        if (!id)
            continue;
        const quint32 deptId = deptOfUser.value(*id, 0);
        if (deptId != 0 && depts.contains(deptId))
            result.append({element, depts.value(deptId)});
    }
    return result;
}
