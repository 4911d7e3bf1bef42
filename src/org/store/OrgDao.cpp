#include "org/store/OrgDao.h"

#include "org/store/detail/OrgDatabase.h"
#include "org/store/detail/RowReaders.h"

#include "foundation/db/DbConnection.h"

using org_db::u32;

OrgDao& OrgDao::instance()
{
    static OrgDao dao;
    return dao;
}

void OrgDao::saveAllUnit(const QList<UnitPtr>& units) const
{
    if (units.isEmpty())
        return;
    // One transaction: one commit (and its sync) for the list instead of one per statement.
    org_db::inTransaction([&](DbConnection& db) {
        for (const UnitPtr& unit : units) {
            if (!unit)
                continue;
            bool stored = false;
            if (auto rows = db.executeQuery(QStringLiteral("select * from unit where unitid = ?"), {u32(unit->dwUnitId)}))
                stored = rows.value().next();
            const QVariantList fields{unit->strUnitCode, unit->strUnitName, unit->strShortName, u32(unit->dwUpdateTime),
                                      u32(unit->dwUnitType), u32(unit->dwParentId), u32(unit->dwSeq)};
            if (stored)
                (void)db.executeUpdate(QStringLiteral("update unit set unitcode = ?, unitname = ?, shortname = ?, time = ?, "
                                                      "type = ?, parentid = ?, seq = ? where unitid = ?"),
                                       fields + QVariantList{u32(unit->dwUnitId)});
            else
                (void)db.executeUpdate(QStringLiteral("insert into unit (unitid, unitcode, unitname, shortname, time, "
                                                      "type, parentid, seq) values (?,?,?,?,?,?,?,?)"),
                                       QVariantList{u32(unit->dwUnitId)} + fields);
        }
    });
}

QList<UnitPtr> OrgDao::subUnitsWithUnitId(std::uint32_t unitId) const
{
    QList<UnitPtr> units;
    org_db::inDatabase([&](DbConnection& db) {
        auto rows = db.executeQuery(
            QStringLiteral("select * from unit where parentid = ? order by seq, shortname, unitname"), {u32(unitId)});
        while (rows && rows.value().next())
            units.append(org_rows::unit(rows.value()));
    });
    return units;
}

UnitPtr OrgDao::unitWithUnitId(std::uint32_t unitId) const
{
    UnitPtr unit;
    org_db::inDatabase([&](DbConnection& db) {
        auto rows = db.executeQuery(QStringLiteral("select * from unit where unitid = ?"), {u32(unitId)});
        if (rows && rows.value().next())
            unit = org_rows::unit(rows.value());
    });
    return unit;
}

bool OrgDao::hasUnitData(std::uint32_t unitId) const
{
    bool hasData = false;
    org_db::inDatabase([&](DbConnection& db) {
        const auto hasRow = [&](const QString& sql) {
            auto rows = db.executeQuery(sql, {u32(unitId)});
            return rows && rows.value().next();
        };
        if (!hasRow(QStringLiteral("select 1 from unit where unitid = ? limit 1")))
            return;
        hasData = hasRow(QStringLiteral("select 1 from unit where parentid = ? limit 1"))
                  || hasRow(QStringLiteral("select 1 from dept where parentid=0 and unitid=? limit 1"))
                  || hasRow(QStringLiteral("select 1 from deptuser where deptid=0 and unitid=? limit 1"));
    });
    return hasData;
}

void OrgDao::deleteAllSubUnit(std::uint32_t parentUnitId) const
{
    org_db::update(QStringLiteral("delete from unit where parentid=?"), {u32(parentUnitId)});
}
