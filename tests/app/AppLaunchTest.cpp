#include "testsupport/TempDir.h"
#include "testsupport/Wait.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <csignal>

using namespace std::chrono_literals;

namespace {

QProcess* startApp(QObject* parent, const QStringList& arguments)
{
    auto* process = new QProcess(parent);
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process->setProcessEnvironment(environment);
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->start(QStringLiteral(TOVANE_APP_PATH), arguments);
    return process;
}

} // namespace

TEST(AppLaunch, ShowsItsWindowAndQuitsCleanlyOnEachTerminationSignal)
{
    testsupport::TempDir data; // never the user's own data folder
    for (int signal : {SIGTERM, SIGINT}) {
        QObject owner;
        QProcess* app = startApp(&owner, {QStringLiteral("--data-dir"), data.path()});
        ASSERT_TRUE(app->waitForStarted(10000));
        QByteArray output;
        const bool shown = testsupport::waitUntil([&] {
            output += app->readAll();
            return output.contains("window shown (320x568)");
        }, 60s);
        ASSERT_TRUE(shown) << output.toStdString();
        ::kill(static_cast<pid_t>(app->processId()), signal);
        ASSERT_TRUE(testsupport::waitUntil([&] { return app->state() == QProcess::NotRunning; }, 30s));
        EXPECT_EQ(app->exitStatus(), QProcess::NormalExit) << "signal " << signal;
        EXPECT_EQ(app->exitCode(), 0) << "signal " << signal << ": " << QByteArray(output + app->readAll()).toStdString();
    }
}

TEST(AppLaunch, HelpListsTheOptions)
{
    QObject owner;
    QProcess* app = startApp(&owner, {QStringLiteral("--help")});
    ASSERT_TRUE(app->waitForFinished(30000));
    const QByteArray text = app->readAll();
    EXPECT_EQ(app->exitCode(), 0);
    for (const char* option : {"--data-dir", "--resources", "--help"})
        EXPECT_TRUE(text.contains(option)) << option << " missing from:\n" << text.toStdString();
}

TEST(AppLaunch, KeepsItsDataAndReadsItsResourcesWhereTheOptionsSay)
{
    testsupport::TempDir dir;
    const QString data = dir.filePath(QStringLiteral("data"));
    const QString resources = dir.filePath(QStringLiteral("res"));
    ASSERT_TRUE(QDir().mkpath(resources));
    QObject owner;
    QProcess* app = startApp(&owner, {QStringLiteral("--data-dir"), data, QStringLiteral("--resources"), resources});
    ASSERT_TRUE(app->waitForStarted(10000));
    QByteArray output;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        output += app->readAll();
        return output.contains("window shown (320x568)");
    }, 60s)) << output.toStdString();
    const QString expected = QStringLiteral("data in %1, resources in %2").arg(data, resources);
    EXPECT_TRUE(QString::fromUtf8(output).contains(expected)) << output.toStdString();
    for (const char* folder : {"Documents", "Library/Caches", "Library/Preferences", "tmp"})
        EXPECT_TRUE(QFileInfo(data + QLatin1Char('/') + QLatin1String(folder)).isDir()) << folder;
    ::kill(static_cast<pid_t>(app->processId()), SIGTERM);
    ASSERT_TRUE(testsupport::waitUntil([&] { return app->state() == QProcess::NotRunning; }, 30s));
    EXPECT_EQ(app->exitCode(), 0);
}
