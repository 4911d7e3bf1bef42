#include "app_center/db/AppDao.h"

#include "foundation/db/DbConnection.h"
#include "foundation/db/UserDatabaseCalls.h"

#include "platform/Log.h"

#include <functional>

namespace {

const QString kInsertOrReplaceApp = QStringLiteral(
    "INSERT OR REPLACE INTO appinfo(appid,code,name,type,url,bussurl,packetname,productcode,target,display,updatetime) "
    "values(?,?,?,?,?,?,?,?,?,?,?)");
const QString kSelectApp = QStringLiteral("SELECT * FROM appinfo WHERE appid=? AND code=?");
const QString kPermissionName = QStringLiteral("sendpatchmessage");

QVariant text(const QString& value)
{
    return value.isNull() ? QVariant::fromValue(nullptr) : QVariant(value);
}

QVariant boundU32(quint32 value)
{
    return QVariant::fromValue<qint64>(value);
}

// The key is never NULL: SQLite's unique constraint lets NULLs repeat.
QVariantList keyValues(std::uint32_t appId, const QString& code)
{
    return {boundU32(appId), code.isNull() ? QStringLiteral("") : code};
}

// The eleven column values in insert order.
QVariantList insertValues(const AppInfo& app)
{
    return keyValues(app.dwAppId, app.code)
           + QVariantList{text(app.name),        text(app.menuType), text(app.url),
                          text(app.bussUrl),     text(app.packetName), text(app.productCode),
                          text(app.target),      QVariant::fromValue<qint64>(app.display), boundU32(app.updateTime)};
}

QString columnText(const DbResultSet& row, const QString& column)
{
    const QVariant value = row.value(column);
    return value.isNull() ? QString() : value.toString();
}

bool update(const QString& sql, const QVariantList& values)
{
    return user_db::update(user_db::currentUserQueue(), sql, values);
}

// Runs the statement for each item in one transaction, rolled back at the first failure.
template<typename Item>
bool saveEach(DbConnection& db, const QString& sql, const QList<Item>& items,
              const std::function<QVariantList(const Item&)>& values)
{
    auto statement = db.prepare(sql);
    if (!statement) {
        LOG_ERROR("application store cannot prepare: %@", statement.error().localizedDescription());
        return false;
    }
    for (const Item& item : items) {
        if (!item)
            return false;
        if (platform::Status done = statement.value().execute(values(item)); !done) {
            LOG_ERROR("application store save failed: %@", done.error().localizedDescription());
            return false;
        }
    }
    return true;
}

bool saveApps(DbConnection& db, const QList<AppInfoPtr>& apps)
{
    return saveEach<AppInfoPtr>(db, kInsertOrReplaceApp, apps, [](const AppInfoPtr& app) { return insertValues(*app); });
}

bool saveTypes(DbConnection& db, const QList<AppTypeInfoPtr>& types)
{
    return saveEach<AppTypeInfoPtr>(db, QStringLiteral("REPLACE INTO appmenutype(typevalue,typename) VALUES(?,?)"),
                                    types, [](const AppTypeInfoPtr& type) {
                                        return QVariantList{text(type->typecode), text(type->typeName)};
                                    });
}

template<typename Record>
QList<std::shared_ptr<Record>> readAll(const QString& sql, const QVariantList& values,
                                       std::shared_ptr<Record> (*pick)(const DbResultSet&))
{
    QList<std::shared_ptr<Record>> records;
    user_db::inDatabase(user_db::currentUserQueue(), [&](DbConnection& db) {
        auto rows = db.executeQuery(sql, values);
        if (!rows) {
            LOG_ERROR("application store read failed: %@", rows.error().localizedDescription());
            return;
        }
        while (rows.value().next())
            records.append(pick(rows.value()));
    });
    return records;
}

} // namespace

AppDao& AppDao::instance()
{
    static AppDao dao;
    return dao;
}

bool AppDao::insertAppRecord(const AppInfo& app)
{
    return update(QStringLiteral("INSERT INTO appinfo(appid,code,name,type,url,bussurl,packetname,productcode,target,"
                                 "display,updatetime) values(?,?,?,?,?,?,?,?,?,?,?)"),
                  insertValues(app));
}

bool AppDao::updateAppRecord(const AppInfo& app)
{
    const QVariantList values = insertValues(app);
    return update(QStringLiteral("UPDATE appinfo SET name=?,type=?,url=?,bussurl=?,packetname=?,productcode=?,target=?,"
                                 "display=?,updatetime=? WHERE appid=? AND code=?"),
                  values.mid(2) + values.mid(0, 2));
}

bool AppDao::isAppRecordExist(std::uint32_t appId, const QString& code)
{
    return !readAll<AppInfo>(kSelectApp, keyValues(appId, code), &AppDao::pickAppInfoFromDBRecode).isEmpty();
}

bool AppDao::addAppRecord(const AppInfo& app)
{
    return isAppRecordExist(app.dwAppId, app.code) ? updateAppRecord(app) : insertAppRecord(app);
}

bool AppDao::saveAppInfo(const AppInfo& app)
{
    return isAppRecordExist(app.dwAppId, app.code) ? updateAppRecord(app) : addAppRecord(app);
}

bool AppDao::saveAllAppInfo(const QList<AppInfoPtr>& apps)
{
    return user_db::inTransaction(user_db::currentUserQueue(), [&](DbConnection& db) { return saveApps(db, apps); });
}

QList<AppInfoPtr> AppDao::getAllAppInfo()
{
    return readAll<AppInfo>(QStringLiteral("SELECT * FROM appinfo"), {}, &AppDao::pickAppInfoFromDBRecode);
}

AppInfoPtr AppDao::getAppInfoByID(std::uint32_t appId, const QString& code)
{
    const QList<AppInfoPtr> apps = readAll<AppInfo>(kSelectApp, keyValues(appId, code), &AppDao::pickAppInfoFromDBRecode);
    return apps.isEmpty() ? nullptr : apps.first();
}

bool AppDao::clearAllAppInfo()
{
    return update(QStringLiteral("DELETE FROM appinfo"), {});
}

AppInfoPtr AppDao::pickAppInfoFromDBRecode(const DbResultSet& row)
{
    auto app = std::make_shared<AppInfo>();
    app->dwAppId = static_cast<quint32>(row.value(QStringLiteral("appid")).toLongLong());
    app->code = columnText(row, QStringLiteral("code"));
    app->name = columnText(row, QStringLiteral("name"));
    app->menuType = columnText(row, QStringLiteral("type"));
    app->url = columnText(row, QStringLiteral("url"));
    app->bussUrl = columnText(row, QStringLiteral("bussurl"));
    app->packetName = columnText(row, QStringLiteral("packetname"));
    app->productCode = columnText(row, QStringLiteral("productcode"));
    app->target = columnText(row, QStringLiteral("target"));
    app->display = static_cast<qint32>(row.value(QStringLiteral("display")).toLongLong());
    app->updateTime = static_cast<quint32>(row.value(QStringLiteral("updatetime")).toLongLong());
    return app;
}

bool AppDao::replaceAllAppInfoAndType(const QList<AppInfoPtr>& apps, const QList<AppTypeInfoPtr>& types)
{
    return user_db::inTransaction(user_db::currentUserQueue(), [&](DbConnection& db) {
        return db.executeUpdate(QStringLiteral("DELETE FROM appinfo")) && db.executeUpdate(QStringLiteral("DELETE FROM appmenutype"))
               && saveApps(db, apps) && saveTypes(db, types);
    });
}

bool AppDao::saveAppType(const QList<AppTypeInfoPtr>& types)
{
    return user_db::inTransaction(user_db::currentUserQueue(), [&](DbConnection& db) { return saveTypes(db, types); });
}

QList<AppTypeInfoPtr> AppDao::getAllAppType()
{
    return readAll<AppTypeInfo>(QStringLiteral("SELECT * FROM appmenutype"), {}, &AppDao::pickAppTypeFromDBRecode);
}

bool AppDao::clearAllAppType()
{
    return update(QStringLiteral("DELETE FROM appmenutype"), {});
}

AppTypeInfoPtr AppDao::pickAppTypeFromDBRecode(const DbResultSet& row)
{
    auto type = std::make_shared<AppTypeInfo>();
    type->typeName = columnText(row, QStringLiteral("typename"));
    type->typecode = columnText(row, QStringLiteral("typevalue"));
    return type;
}

bool AppDao::hasAppPermOfSendPatchMsg()
{
    QString flag;
    user_db::inDatabase(user_db::currentUserQueue(), [&](DbConnection& db) {
        auto rows = db.executeQuery(QStringLiteral("SELECT value FROM paramdef WHERE name=?"), {kPermissionName});
        if (rows && rows.value().next())
            flag = rows.value().text(0);
    });
    return flag.toLongLong() == 1;
}

bool AppDao::hasRecordExist_AppPermOfSendPatchMsg()
{
    return user_db::firstInteger(user_db::currentUserQueue(), QStringLiteral("SELECT count(*) FROM paramdef WHERE name=?"),
                                 {kPermissionName})
           > 0;
}

bool AppDao::insertNewRecord_AppPermOfSendPatchMsg(quint64 flag)
{
    return update(QStringLiteral("INSERT INTO paramdef(name,type,value,desc,remark) VALUES(?,'',?,'','')"),
                  {kPermissionName, QString::number(flag)});
}

bool AppDao::updateNewRecord_AppPermOfSendPatchMsg(quint64 flag)
{
    return update(QStringLiteral("UPDATE paramdef SET value=? WHERE name=?"), {QString::number(flag), kPermissionName});
}

bool AppDao::saveAppPermOfSendPatchMsg(quint64 flag)
{
    return hasRecordExist_AppPermOfSendPatchMsg() ? updateNewRecord_AppPermOfSendPatchMsg(flag)
                                                  : insertNewRecord_AppPermOfSendPatchMsg(flag);
}
