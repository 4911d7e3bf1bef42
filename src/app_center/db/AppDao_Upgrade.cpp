// The application tables' upgrade of user databases made by earlier builds.
#include "app_center/db/AppDao.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/db/DbConnection.h"
#include "foundation/db/TemplateTables.h"

#include "shell/core/InterfaceFactory.h"

#include "platform/Bundle.h"
#include "platform/Log.h"

#include <QDir>

namespace {

// `paramdef` of databases made before the permission row: `name` and `value` only.
QStringList missingParamdefColumns(DbConnection& db)
{
    QStringList present;
    auto rows = db.executeQuery(QStringLiteral("PRAGMA table_info(paramdef)"));
    while (rows && rows.value().next())
        present.append(rows.value().text(1));
    QStringList missing;
    for (const char* column : {"type", "desc", "remark"}) {
        if (!present.contains(QLatin1String(column)))
            missing.append(QString::fromLatin1(column));
    }
    return missing;
}

bool runUpgrade(DbConnection& db)
{
    const QString templatePath =
        QDir(platform::Bundle::mainBundle().resourcePath()).filePath(DatabaseInterfaceInstance::kUserTemplate);
    const auto made = template_tables::createMissingTemplateTables(
        db, templatePath, {QStringLiteral("appinfo"), QStringLiteral("appmenutype")});
    if (!made) {
        LOG_ERROR("application tables cannot be made: %@", made.error().localizedDescription());
        return false;
    }
    for (const QString& column : missingParamdefColumns(db)) {
        // The column name comes from the fixed list above, never from outside.
        if (platform::Status added = db.executeUpdate(QStringLiteral("ALTER TABLE paramdef ADD COLUMN %1 text").arg(column));
            !added) {
            LOG_ERROR("paramdef cannot gain %@: %@", column, added.error().localizedDescription());
            return false;
        }
    }
    return true;
}

} // namespace

bool AppDao::databaseUpdateDao(std::int64_t)
{
    const auto database = DatabaseInterfaceInstance::instance(InterfaceFactory::factory());
    const QString path = database ? database->userDatabasePath() : QString();
    if (path.isEmpty())
        return false;
    DbConnection db(path);
    if (platform::Status opened = db.openMaybeEncrypto(); !opened) {
        LOG_ERROR("application upgrade cannot open the user database: %@", opened.error().localizedDescription());
        return false;
    }
    if (!db.beginTransaction())
        return false;
    if (runUpgrade(db) && db.commit())
        return true;
    (void)db.rollback();
    return false;
}
