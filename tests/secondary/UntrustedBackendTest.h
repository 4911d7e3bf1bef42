#pragma once

#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "platform/PropertyList.h"
#include "testbackend/StandInBackendTest.h"

#include <QDir>

#include <gtest/gtest.h>

// The stand-in backend with its CA left out of the client's settings, so that no certificate of
// it is trusted.
class UntrustedBackendTest : public testsupport::StandInBackendTest {
protected:
    void SetUp() override
    {
        StandInBackendTest::SetUp();
        const QString settings =
            QDir(m_configDir.path()).filePath(QStringLiteral("config/") + ZqBaseFileConfigManager::kSettingsFileName);
        auto root = platform::PropertyList::readFile(settings);
        ASSERT_TRUE(bool(root));
        QVariantMap values = root.value().toMap();
        ASSERT_TRUE(values.remove(ZqBaseFileConfigManager::kExtraCAFileKey) == 1);
        ASSERT_TRUE(platform::PropertyList::writeFile(settings, values, platform::PropertyListFormat::Xml));
        (void)ZqBaseFileConfigManager::shareManager();
    }
};
