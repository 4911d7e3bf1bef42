#include "public_service/db/detail/PspTableUpgrade.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/db/DbConnection.h"
#include "foundation/db/TemplateTables.h"
#include "shell/core/InterfaceFactory.h"

#include "platform/Bundle.h"
#include "platform/Log.h"

#include <QDir>

namespace psp_db {

namespace {

// Runs the upgrade inside the open transaction; false at the first failure.
bool upgradeInTransaction(DbConnection& db, const QString& templatePath, const QString& table, const UpgradeSteps& steps)
{
    auto made = template_tables::createMissingTemplateTables(db, templatePath, {table});
    if (!made) {
        LOG_ERROR("%@ upgrade cannot create its table: %@", table, made.error().localizedDescription());
        return false;
    }
    if (made.value().contains(table))
        return true;
    const std::optional<QStringList> statements = steps(db);
    if (!statements) {
        LOG_ERROR("%@ upgrade cannot read the table: %@", table, db.lastErrorMessage());
        return false;
    }
    for (const QString& statement : *statements) {
        if (platform::Status done = db.executeUpdate(statement); !done) {
            LOG_ERROR("%@ upgrade failed: %@", table, done.error().localizedDescription());
            return false;
        }
    }
    return true;
}

} // namespace

bool upgradeTableAtPath(const QString& path, const QString& templatePath, const QString& table, const UpgradeSteps& steps)
{
    DbConnection db(path);
    if (platform::Status opened = db.openMaybeEncrypto(); !opened) {
        LOG_ERROR("%@ upgrade cannot open the user database: %@", table, opened.error().localizedDescription());
        return false;
    }
    if (!db.beginTransaction())
        return false;
    if (!upgradeInTransaction(db, templatePath, table, steps)) {
        (void)db.rollback();
        return false;
    }
    if (platform::Status committed = db.commit(); !committed) {
        (void)db.rollback();
        return false;
    }
    return true;
}

UserDatabaseFiles currentUserDatabaseFiles()
{
    const auto database = DatabaseInterfaceInstance::instance(InterfaceFactory::factory());
    const QString path = database ? database->userDatabasePath() : QString();
    if (path.isEmpty())
        return {};
    return {path, QDir(platform::Bundle::mainBundle().resourcePath()).filePath(DatabaseInterfaceInstance::kUserTemplate)};
}

} // namespace psp_db
