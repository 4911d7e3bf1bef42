#include "FoundationTestEnvironment.h"

#include "platform/Bundle.h"
#include "platform/Sandbox.h"

#include <QDir>
#include <QFile>

#include <ctime>

void FoundationTestEnvironment::SetUp()
{
    VirtualClockTest::SetUp();
    qputenv("TZ", "Asia/Shanghai");
    tzset();
    ASSERT_TRUE(platform::Sandbox::setDataRoot(m_temp.filePath(QStringLiteral("data"))).ok());
    ASSERT_TRUE(QDir().mkpath(resourcesPath()));
    platform::Bundle::setMainResourcePath(resourcesPath());
}

void FoundationTestEnvironment::TearDown()
{
    platform::Bundle::setMainResourcePath({});
    VirtualClockTest::TearDown();
}

QString FoundationTestEnvironment::documentsPath() const
{
    return platform::Sandbox::documentsDirectory();
}

void FoundationTestEnvironment::writeResource(const QString& name, const QByteArray& content) const
{
    QFile file(QDir(resourcesPath()).filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}
