#pragma once

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/db/DatabaseUpdater.h"
#include "shell/core/InterfaceFactory.h"

#include "testsupport/TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

namespace login_test {

// The current user's databases in the process's registry, where the identity store finds them.
inline std::shared_ptr<DatabaseInterfaceInstance> registryDatabases()
{
    return DatabaseInterfaceInstance::instance(InterfaceFactory::factory());
}

// Lets the registry's database queues go while the application object still lives. The
// registry keeps its database interface, and with it the queues, to the end of the program,
// when their threads can no longer be stopped; a set-up that can open nothing (its cache folder
// is a file) leaves the interface without queues.
inline void releaseUserDatabases()
{
    testsupport::TempDir folder;
    QFile notAFolder(folder.filePath(QStringLiteral("cache")));
    ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
    notAFolder.close();
    DatabaseSetupContext context;
    context.cachePath = notAFolder.fileName();
    context.resourcePath = QStringLiteral(TOVANE_RESOURCES_DIR);
    context.uid = 1;
    EXPECT_FALSE(registryDatabases()->setupDatabase(context));
    EXPECT_FALSE(registryDatabases()->userDatabaseQueue());
    EXPECT_FALSE(registryDatabases()->snsDatabaseQueue());
}

} // namespace login_test
