#include "sns/db/detail/SnsDatabase.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/db/DbConnection.h"
#include "foundation/db/DbQueue.h"
#include "foundation/db/TemplateTables.h"
#include "foundation/db/UserDatabaseCalls.h"

#include "shell/core/InterfaceFactory.h"

#include "platform/Bundle.h"
#include "platform/Log.h"

#include <QDir>

namespace sns_db {

bool inDatabase(const std::function<void(DbConnection&)>& block)
{
    return user_db::inDatabase(user_db::currentUserQueue(), block);
}

bool inTransaction(const std::function<bool(DbConnection&)>& block)
{
    return user_db::inTransaction(user_db::currentUserQueue(), block);
}

bool upgradeTables(const QStringList& tables, const std::function<QStringList(const QStringList& made)>& steps,
                   const char* store)
{
    const auto database = DatabaseInterfaceInstance::instance(InterfaceFactory::factory());
    const QString path = database ? database->userDatabasePath() : QString();
    if (path.isEmpty())
        return false;
    DbConnection db(path);
    if (platform::Status opened = db.openMaybeEncrypto(); !opened) {
        LOG_ERROR("%s upgrade cannot open the user database: %@", store, opened.error().localizedDescription());
        return false;
    }
    if (!db.beginTransaction())
        return false;
    const QString templatePath =
        QDir(platform::Bundle::mainBundle().resourcePath()).filePath(DatabaseInterfaceInstance::kUserTemplate);
    const platform::Result<QStringList> made = template_tables::createMissingTemplateTables(db, templatePath, tables);
    if (!made) {
        LOG_ERROR("%s upgrade cannot create its tables: %@", store, made.error().localizedDescription());
        (void)db.rollback();
        return false;
    }
    bool all = true;
    for (const QString& statement : steps(made.value())) {
        if (platform::Status done = db.executeUpdate(statement); !done) {
            LOG_ERROR("%s upgrade statement failed: %@", store, done.error().localizedDescription());
            all = false;
        }
    }
    if (all && db.commit())
        return true;
    (void)db.rollback();
    return false;
}

} // namespace sns_db
