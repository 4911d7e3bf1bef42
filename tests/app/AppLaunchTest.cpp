#include "testsupport/Wait.h"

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
    for (int signal : {SIGTERM, SIGINT}) {
        QObject owner;
        QProcess* app = startApp(&owner, {});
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
