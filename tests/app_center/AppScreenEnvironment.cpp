#include "AppScreenEnvironment.h"

#include "app_center/AppUnitHelper.h"

#include "platform/PropertyList.h"
#include "testbackend/StandInBackendTest.h"

#include <gtest/gtest.h>

void AppScreenEnvironment::SetUp()
{
    ASSERT_TRUE(server);
    AppStoreEnvironment::SetUp();
    ASSERT_TRUE(setUpDatabases());
    ASSERT_FALSE(testsupport::signInSeededTeacher(*server).isEmpty());
    stage = std::make_unique<AppScreenStage>();
}

void AppScreenEnvironment::TearDown()
{
    stage.reset();
    AppStoreEnvironment::TearDown();
}

void AppScreenEnvironment::enableInstallManifest()
{
    const QString settings = configDir.filePath(QStringLiteral("config/Settings.plist"));
    auto root = platform::PropertyList::readFile(settings);
    ASSERT_TRUE(root);
    QVariantMap withSetting = root.value().toMap();
    withSetting.insert(AppUnitHelper::kJailBreakSetting, true);
    ASSERT_TRUE(platform::PropertyList::writeFile(settings, withSetting, platform::PropertyListFormat::Xml));
}
