#include "org/store/OrgVersionDao.h"

#include "org/store/detail/OrgDatabase.h"

#include "foundation/db/DbConnection.h"

using org_db::columnU64;
using org_db::u64;

OrgVersionDao& OrgVersionDao::instance()
{
    static OrgVersionDao dao;
    return dao;
}

OrgVersionPtr OrgVersionDao::getOrgVersionByType(std::int64_t type) const
{
    OrgVersionPtr version;
    org_db::inDatabase([&](DbConnection& db) {
        auto rows = db.executeQuery(QStringLiteral("select * from orgversion where type = ?"),
                                    {QVariant::fromValue<qint64>(static_cast<qint32>(type))});
        if (!rows || !rows.value().next())
            return;
        const DbResultSet& row = rows.value();
        version = std::make_shared<OrgVersion>();
        version->type = static_cast<qint32>(row.value(QStringLiteral("type")).toLongLong());
        version->orgver = columnU64(row, QStringLiteral("orgver"));
        version->unitver = columnU64(row, QStringLiteral("unitver"));
        version->deptver = columnU64(row, QStringLiteral("deptver"));
        version->userver = columnU64(row, QStringLiteral("userver"));
        version->classver = columnU64(row, QStringLiteral("classver"));
    });
    return version;
}

bool OrgVersionDao::saveOrgVersion(const OrgVersion& version) const
{
    return org_db::update(
        QStringLiteral("REPLACE INTO orgversion (type,orgver,unitver,deptver,userver,classver) values (?,?,?,?,?,?)"),
        {QVariant::fromValue<qint64>(version.type), u64(version.orgver), u64(version.unitver), u64(version.deptver),
         u64(version.userver), u64(version.classver)});
}
