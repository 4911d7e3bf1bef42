#include "testsupport/TempDir.h"
#include "testsupport/Wait.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <csignal>

using namespace std::chrono_literals;

namespace {

QProcess* startTovane(QObject* parent, const QStringList& arguments)
{
    auto* process = new QProcess(parent);
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process->setProcessEnvironment(environment);
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->start(QStringLiteral(TOVANE_APP_PATH), arguments);
    return process;
}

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
    QProcess* app = startTovane(&owner, {QStringLiteral("--data-dir"), dir.filePath(QStringLiteral("data")),
                                         QStringLiteral("--config"), config});
    ASSERT_TRUE(app->waitForStarted(10000));
    QByteArray output;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        output += app->readAll();
        return output.contains("window shown (320x568)");
    }, 60s)) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("configuration %1, server node STAND_IN").arg(config).toUtf8())) << output.toStdString();
    ::kill(static_cast<pid_t>(app->processId()), SIGTERM);
    ASSERT_TRUE(testsupport::waitUntil([&] { return app->state() == QProcess::NotRunning; }, 30s));
    EXPECT_EQ(app->exitCode(), 0);
}

TEST(ConfigOption, AConfigurationThatCannotBeReadStopsTheStart)
{
    testsupport::TempDir dir;
    const QString broken = dir.filePath(QStringLiteral("broken.plist"));
    writeFile(broken, QByteArrayLiteral("<plist><dict>"));
    for (const QString& config : {dir.filePath(QStringLiteral("absent.plist")), broken}) {
        QObject owner;
        QProcess* app = startTovane(&owner, {QStringLiteral("--data-dir"), dir.filePath(QStringLiteral("data")),
                                             QStringLiteral("--config"), config});
        ASSERT_TRUE(app->waitForFinished(60000)) << config.toStdString();
        EXPECT_EQ(app->exitCode(), 1) << config.toStdString();
        EXPECT_TRUE(app->readAll().contains("cannot be used")) << config.toStdString();
    }
}
