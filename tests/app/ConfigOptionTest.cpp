#include "AppProcess.h"

#include "testsupport/TempDir.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

TEST(ConfigOption, TheGivenConfigurationIsRead)
{
    testsupport::TempDir dir;
    const QString config = dir.filePath(QStringLiteral("SysConfig.plist"));
    writeFile(config, QByteArrayLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>selectNode</key><string>STAND_IN</string><key>STAND_IN</key><dict/></dict></plist>
)"));
    QObject owner;
    QProcess* app = appprocess::start(&owner, {QStringLiteral("--data-dir"), dir.filePath(QStringLiteral("data")),
                                               QStringLiteral("--config"), config});
    QByteArray output;
    ASSERT_TRUE(appprocess::waitForWindow(*app, output)) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("configuration %1, server node STAND_IN").arg(config).toUtf8())) << output.toStdString();
    ASSERT_TRUE(appprocess::stop(*app));
    EXPECT_EQ(app->exitCode(), 0);
}

TEST(ConfigOption, AConfigurationThatCannotBeReadStopsTheStart)
{
    testsupport::TempDir dir;
    const QString broken = dir.filePath(QStringLiteral("broken.plist"));
    writeFile(broken, QByteArrayLiteral("<plist><dict>"));
    for (const QString& config : {dir.filePath(QStringLiteral("absent.plist")), broken}) {
        QObject owner;
        QProcess* app = appprocess::start(&owner, {QStringLiteral("--data-dir"), dir.filePath(QStringLiteral("data")),
                                                   QStringLiteral("--config"), config});
        ASSERT_TRUE(app->waitForFinished(60000)) << config.toStdString();
        EXPECT_EQ(app->exitCode(), 1) << config.toStdString();
        EXPECT_TRUE(app->readAll().contains("cannot be used")) << config.toStdString();
    }
}
