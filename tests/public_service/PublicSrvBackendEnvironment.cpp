#include "PublicSrvBackendEnvironment.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/db/DatabaseUpdater.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "shell/core/InterfaceFactory.h"

#include "testsupport/Wait.h"

void PublicSrvBackendEnvironment::SetUp()
{
    StandInBackendTest::SetUp();
    m_sid = signInTeacher();
    ASSERT_FALSE(m_sid.isEmpty());
    DatabaseSetupContext context;
    context.cachePath = m_cache.path();
    context.resourcePath = QStringLiteral(TOVANE_RESOURCES_DIR);
    context.uid = testsupport::kSeedTeacherUid;
    context.userType = 1;
    context.schemaVersions = DatabaseUpdater::schemaVersionsFromResources(context.resourcePath);
    m_databasesOpen = DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->setupDatabase(context);
    ASSERT_TRUE(m_databasesOpen);
}

void PublicSrvBackendEnvironment::TearDown()
{
    settle();
    if (m_databasesOpen)
        DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->releaseDatabases();
    StandInBackendTest::TearDown();
}

void PublicSrvBackendEnvironment::settle()
{
    EXPECT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }));
}
