#include "PublicSrvBackendEnvironment.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "shell/core/InterfaceFactory.h"

#include "UserStoreEnvironment.h"

#include "testsupport/Wait.h"

void PublicSrvBackendEnvironment::SetUp()
{
    StandInBackendTest::SetUp();
    m_sid = signInTeacher();
    ASSERT_FALSE(m_sid.isEmpty());
    m_databasesOpen = storetest::setUpUserDatabases(m_cache.path(), testsupport::kSeedTeacherUid);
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
