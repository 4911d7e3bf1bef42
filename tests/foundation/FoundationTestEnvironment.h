#pragma once

#include "testsupport/TempDir.h"
#include "testsupport/TempSandbox.h"
#include "testsupport/VirtualClockTest.h"

#include <QString>

// A test with its own sandbox (data root) and resource folder in a temporary folder, the time
// zone fixed at UTC+8 (Asia/Shanghai), the locale en_US and a virtual clock.
class FoundationTestEnvironment : public testsupport::VirtualClockTest {
protected:
    void SetUp() override;
    void TearDown() override;

    QString documentsPath() const;
    QString resourcesPath() const { return m_temp.filePath(QStringLiteral("resources")); }
    // Writes a file among the resources.
    void writeResource(const QString& name, const QByteArray& content) const;

    testsupport::TempDir m_temp;
    testsupport::TempSandbox m_sandbox;
};
