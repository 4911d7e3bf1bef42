#include "UserDatabases.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/db/DatabaseSetupContext.h"
#include "foundation/db/DatabaseUpdater.h"
#include "shell/core/InterfaceFactory.h"

namespace benchsupport {

bool setUpUserDatabases(const QString& cachePath, quint64 uid)
{
    DatabaseSetupContext context;
    context.cachePath = cachePath;
    context.resourcePath = QStringLiteral(TOVANE_RESOURCES_DIR);
    context.uid = uid;
    context.userType = 1;
    context.schemaVersions = DatabaseUpdater::schemaVersionsFromResources(context.resourcePath);
    return DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->setupDatabase(context);
}

} // namespace benchsupport
