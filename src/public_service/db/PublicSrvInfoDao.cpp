#include "public_service/db/PublicSrvInfoDao.h"

#include "public_service/db/detail/PspTableUpgrade.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/db/DbConnection.h"
#include "shell/core/InterfaceFactory.h"

namespace {

const QString kInfoTable = QStringLiteral("PublicSrvInfo");

const QString kCreateInfoTable = QStringLiteral(
    "CREATE TABLE IF NOT EXISTS PublicSrvInfo (pspid integer NOT NULL,pspkey text NOT NULL,pspvalue text  NOT "
    "NULL,constraint pk_PublicSrvInfo primary key (pspid,pspkey) )");

// The spare columns of databases upgraded from 22 on, with the statement adding each.
struct SpareColumn {
    const char16_t* name;
    const char16_t* addition;
};
constexpr SpareColumn kSpareColumns[] = {
    {u"star", u"ALTER TABLE PublicSrvInfo ADD COLUMN star INT"},
    {u"regtype", u"ALTER TABLE PublicSrvInfo ADD COLUMN regtype INT"},
    {u"psp_status", u"ALTER TABLE PublicSrvInfo ADD COLUMN psp_status INT"},
    {u"appmark", u"ALTER TABLE PublicSrvInfo ADD COLUMN appmark VARCHAR(255)"},
};

// The table's column names; nothing when they cannot be read.
std::optional<QStringList> infoTableColumns(DbConnection& db)
{
    auto rows = db.executeQuery(QStringLiteral("PRAGMA table_info(PublicSrvInfo)"));
    if (!rows)
        return std::nullopt;
    QStringList columns;
    while (rows.value().next())
        columns << rows.value().text(QStringLiteral("name"));
    if (!rows.value().status())
        return std::nullopt;
    return columns;
}

} // namespace

PublicSrvInfoDao& PublicSrvInfoDao::instance()
{
    static PublicSrvInfoDao dao;
    return dao;
}

QString PublicSrvInfoDao::table() const
{
    return kInfoTable;
}

QString PublicSrvInfoDao::identification() const
{
    return QStringLiteral("pspid");
}

QString PublicSrvInfoDao::key() const
{
    return QStringLiteral("pspkey");
}

QString PublicSrvInfoDao::value() const
{
    return QStringLiteral("pspvalue");
}

std::shared_ptr<DatabaseQueueRecusive> PublicSrvInfoDao::queue() const
{
    const auto database = DatabaseInterfaceInstance::instance(InterfaceFactory::factory());
    return database ? database->userDatabaseQueue() : nullptr;
}

bool PublicSrvInfoDao::databaseUpdateDao(std::int64_t oldVersion) const
{
    const psp_db::UserDatabaseFiles files = psp_db::currentUserDatabaseFiles();
    return !files.path.isEmpty() && databaseUpdateAtPath(files.path, files.templatePath, oldVersion);
}

bool PublicSrvInfoDao::databaseUpdateAtPath(const QString& path, const QString& templatePath, std::int64_t oldVersion)
{
    return psp_db::upgradeTableAtPath(path, templatePath, kInfoTable,
                                      [oldVersion](DbConnection& db) { return dbUpdateTo22(db, oldVersion); });
}

std::optional<QStringList> PublicSrvInfoDao::dbUpdateTo22(DbConnection& db, std::int64_t oldVersion)
{
    if (oldVersion <= 21)
        return QStringList{kCreateInfoTable};
    const std::optional<QStringList> columns = infoTableColumns(db);
    if (!columns)
        return std::nullopt;
    QStringList statements;
    for (const SpareColumn& column : kSpareColumns) {
        if (!columns->contains(QString::fromUtf16(column.name), Qt::CaseInsensitive))
            statements << QString::fromUtf16(column.addition);
    }
    return statements;
}
