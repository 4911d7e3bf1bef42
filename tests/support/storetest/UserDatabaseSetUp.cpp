#include "UserDatabaseSetUp.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/db/DatabaseSetupContext.h"
#include "foundation/db/DatabaseUpdater.h"
#include "shell/core/InterfaceFactory.h"

bool storetest::setUpUserDatabases(const QString& cachePath, quint64 uid, std::int64_t userType)
{
    DatabaseSetupContext context;
    context.cachePath = cachePath;
    context.resourcePath = QStringLiteral(TOVANE_RESOURCES_DIR);
    context.uid = uid;
    context.userType = userType;
    context.schemaVersions = DatabaseUpdater::schemaVersionsFromResources(context.resourcePath);
    return DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->setupDatabase(context);
}
