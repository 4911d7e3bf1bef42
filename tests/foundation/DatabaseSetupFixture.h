#pragma once

#include "foundation/db/DatabaseInterfaceInstance.h"

#include "MigrationFakes.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

namespace dbtest {

// A user's database set-up in a temporary cache folder, over the template databases the build
// made, with a registry of the test's own.
class DatabaseSetupFixture : public ::testing::Test {
protected:
    static constexpr std::uint64_t kUid = 12;
    static constexpr std::int64_t kAppVersion = 2010000;

    DatabaseSetupContext context(std::int64_t userType = 1) const
    {
        DatabaseSetupContext c;
        c.cachePath = cache.path();
        c.resourcePath = resources;
        c.uid = kUid;
        c.userType = userType;
        c.appVersion = kAppVersion;
        c.schemaVersions = schemaVersions({{1000000, 1}, {kAppVersion, schemaVersion}});
        return c;
    }

    QString userPath() const { return cache.filePath(QStringLiteral("10312.db")); }
    QString snsPath() const { return cache.filePath(QStringLiteral("12/SNS.db")); }

    testsupport::TempDir cache;
    QString resources = QStringLiteral(TOVANE_RESOURCES_DIR);
    QVariant schemaVersion = 1;
    TestRegistry registry;
    std::shared_ptr<DatabaseInterfaceInstance> databases = DatabaseInterfaceInstance::instance(registry);
};

} // namespace dbtest
