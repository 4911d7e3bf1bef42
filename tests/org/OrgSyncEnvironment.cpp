#include "OrgSyncEnvironment.h"
#include "UserStoreEnvironment.h"

#include "org/TovaneUnvOrgInterface.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "shell/core/InterfaceFactory.h"
#include "testbackend/StandInBackendTest.h"

void OrgSyncEnvironment::SetUp()
{
    InterfaceFactory& registry = InterfaceFactory::factory();
    TovaneUnvOrgInterface::registerInterface(registry);
    registry.registerCreator(InterfaceFactory::kUserInterface, [users = users] { return users; });
    users->clear();
    // Made before the request manager, so that the university's update manager holds it.
    ASSERT_TRUE(registry.orgInterface());
    OrgBackendTest::SetUp();
    m_databasesOpen = storetest::setUpUserDatabases(m_cache.path(), testsupport::kSeedTeacherUid, 1);
    ASSERT_TRUE(m_databasesOpen);
}

void OrgSyncEnvironment::TearDown()
{
    if (m_databasesOpen)
        DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->releaseDatabases();
    OrgBackendTest::TearDown();
}
