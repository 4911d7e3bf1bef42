#include "FoundationTestEnvironment.h"

#include "platform/Bundle.h"
#include "platform/Sandbox.h"

#include <QDir>
#include <QFile>

#include <QFileInfo>

#include <clocale>
#include <ctime>

void FoundationTestEnvironment::SetUp()
{
    VirtualClockTest::SetUp();
    qputenv("TZ", "Asia/Shanghai");
    tzset();
    // ICU takes its default locale from the environment when the C library's is "C".
    std::setlocale(LC_ALL, "C");
    qputenv("LC_ALL", "en_US.UTF-8");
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
    const QString path = QDir(resourcesPath()).filePath(name);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}
