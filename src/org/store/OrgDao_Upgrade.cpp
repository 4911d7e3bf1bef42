// The organisation tables' upgrade from older schema versions.
#include "org/store/OrgDao.h"

#include "org/store/detail/OrgDatabase.h"

#include "foundation/db/DbConnection.h"
#include "foundation/db/TemplateTables.h"

#include "platform/Log.h"


namespace {

const QString kCreateOrgVersion = QStringLiteral(
    "CREATE TABLE orgversion (type integer PRIMARY KEY NOT NULL,orgver integer,unitver integer,deptver "
    "integer,userver integer,classver integer)");

// Creates the organisation tables the database lacks; the names of those it made, or nothing
// when that failed.
std::optional<QStringList> createMissingTables(const QString& path)
{
    DbConnection db(path);
    if (platform::Status opened = db.openMaybeEncrypto(); !opened) {
        LOG_ERROR("org upgrade cannot open the user database: %@", opened.error().localizedDescription());
        return std::nullopt;
    }
    if (platform::Status begun = db.beginTransaction(); !begun)
        return std::nullopt;
    auto made = template_tables::createMissingTemplateTables(db, org_db::userTemplatePath(), OrgDao::organisationTables());
    if (!made) {
        LOG_ERROR("org upgrade cannot create the organisation tables: %@", made.error().localizedDescription());
        (void)db.rollback();
        return std::nullopt;
    }
    if (platform::Status committed = db.commit(); !committed)
        return std::nullopt;
    return made.value();
}

// Copies every row of the template's table into the user database's; false when one insert
// failed (the others still go in).
bool copyRows(DbConnection& from, DbConnection& to, const QString& table, const QStringList& columns,
              const QString& insert)
{
    auto rows = from.executeQuery(QStringLiteral("select * from %1").arg(table));
    if (!rows)
        return false;
    bool copied = true;
    while (rows.value().next()) {
        QVariantList values;
        for (const QString& column : columns)
            values.append(rows.value().value(column));
        copied = static_cast<bool>(to.executeUpdate(insert, values)) && copied;
    }
    return copied && rows.value().status().ok();
}

} // namespace

const QStringList& OrgDao::organisationTables()
{
    static const QStringList tables{QStringLiteral("unit"),    QStringLiteral("dept"),    QStringLiteral("deptuser"),
                                    QStringLiteral("orgversion"), QStringLiteral("class"), QStringLiteral("student"),
                                    QStringLiteral("master"),  QStringLiteral("guardian")};
    return tables;
}

bool OrgDao::databaseUpdateDao(std::int64_t oldVersion) const
{
    const QString path = org_db::userDatabasePath();
    if (path.isEmpty())
        return false;
    const std::optional<QStringList> made = createMissingTables(path);
    if (!made)
        return false;
    // A table made just now is the template's and as current as in a new database.
    const bool step21 = made->contains(QStringLiteral("orgversion")) || dbUpdateTo21(oldVersion);
    const bool reloadedTablesMade = made->contains(QStringLiteral("dept")) && made->contains(QStringLiteral("deptuser"))
                                    && made->contains(QStringLiteral("orgversion"));
    const bool step24 = reloadedTablesMade || dbUpdateTo24(oldVersion);
    return step21 && step24;
}

bool OrgDao::dbUpdateTo21(std::int64_t oldVersion) const
{
    if (oldVersion > 20)
        return true;
    DbConnection db(org_db::userDatabasePath());
    if (!db.openMaybeEncrypto())
        return false;
    const bool dropped = static_cast<bool>(db.executeUpdate(QStringLiteral("DROP TABLE if exists orgversion")));
    const bool created = static_cast<bool>(db.executeUpdate(kCreateOrgVersion));
    return dropped && created;
}

bool OrgDao::dbUpdateTo24(std::int64_t oldVersion) const
{
    if (oldVersion > 23)
        return true;
    DbConnection templateDb(org_db::userTemplatePath());
    DbConnection db(org_db::userDatabasePath());
    if (!templateDb.openMaybeEncrypto() || !db.openMaybeEncrypto())
        return false;
    if (!db.beginTransaction())
        return false;
    for (const char* table : {"dept", "deptuser", "orgversion"})
        (void)db.executeUpdate(QStringLiteral("delete from %1").arg(QLatin1String(table)));
    bool result = copyRows(
        templateDb, db, QStringLiteral("dept"),
        {QStringLiteral("deptid"), QStringLiteral("deptname"), QStringLiteral("shortname"), QStringLiteral("time"),
         QStringLiteral("gid"), QStringLiteral("unitid"), QStringLiteral("parentid"), QStringLiteral("managerid"),
         QStringLiteral("seq"), QStringLiteral("allowgroup"), QStringLiteral("allowbatch"), QStringLiteral("subcount"),
         QStringLiteral("usercount")},
        QStringLiteral("insert into dept (deptid, deptname, shortname, time, gid, unitid, parentid, managerid, seq, "
                       "allowgroup, allowbatch, subcount, usercount) values (?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    result = copyRows(templateDb, db, QStringLiteral("deptuser"),
                      {QStringLiteral("uid"), QStringLiteral("deptid"), QStringLiteral("unitid"), QStringLiteral("seq"),
                       QStringLiteral("updatetime")},
                      QStringLiteral("insert into deptuser (uid,deptid,unitid,seq,updatetime) VALUES(?,?,?,?,?)"))
             && result;
    if (result) {
        result = copyRows(templateDb, db, QStringLiteral("orgversion"),
                          {QStringLiteral("type"), QStringLiteral("orgver"), QStringLiteral("unitver"),
                           QStringLiteral("deptver"), QStringLiteral("userver"), QStringLiteral("classver")},
                          QStringLiteral("insert into orgversion (type,orgver,unitver,deptver,userver,classver) "
                                         "VALUES(?,?,?,?,?,?)"));
    }
    // The rows that went in stay, also after a failed insert.
    if (!db.commit()) {
        (void)db.rollback();
        return false;
    }
    return result;
}
