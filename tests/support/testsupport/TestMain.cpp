// The main of every test program: an offscreen QApplication, so widgets, the main queue and
// event loops work in every case, a sandbox of its own in a temporary folder, so no test
// writes into the user's data, the source tree's resources as the bundle, and real clocks that
// tell the time from the run's chosen start, so no test runs on the machine's date; then
// GoogleTest, with the module registry put back after each case, and the application's quit.
// A sanitizer report racing the exit's leak check still ends the process (SanitizerModules.h).
#include "testsupport/RegistryScope.h"
#include "testsupport/SanitizerModules.h"
#include "testsupport/TestDate.h"

#include "platform/Bundle.h"
#include "platform/Clock.h"
#include "platform/Sandbox.h"
#include "platform/UserDefaults.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>

#include <cstdio>
#include <optional>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testsupport::refreshSanitizerModulesBeforeLeakCheck();
    ::testing::InitGoogleTest(&argc, argv);
    // Every case puts the module registry back, so the cases of a suite can share a process.
    ::testing::UnitTest::GetInstance()->listeners().Append(new testsupport::RegistryScopePerCase);
    QApplication app(argc, argv);
    // Qt's own pool (its image conversions and scaling run there) deletes its threads when the
    // application object goes, and a thread's deletion returns before the thread has let go of
    // Qt's per-thread data: a process that ends in between loses that data. Threads that end as
    // soon as their work is done are long gone by then.
    QThreadPool::globalInstance()->setExpiryTimeout(0);
    const QDateTime start = testsupport::testRunStart();
    if (!start.isValid()) {
        std::fprintf(stderr, "test main: TOVANE_TEST_NOW is not an ISO 8601 date and time\n");
        return 2;
    }
    platform::setRealClockTime(start);

    // A death test's child runs this main again and dies without removing what it made: it works
    // in its parent's sandbox, which the parent removes.
    static constexpr char kSandboxVariable[] = "TOVANE_TEST_SANDBOX";
    std::optional<QTemporaryDir> ownSandbox;
    QString sandbox = qEnvironmentVariable(kSandboxVariable);
    if (sandbox.isEmpty()) {
        ownSandbox.emplace(QDir::tempPath() + QStringLiteral("/tovane-sandbox-XXXXXX"));
        sandbox = ownSandbox->isValid() ? ownSandbox->path() : QString();
        qputenv(kSandboxVariable, QFile::encodeName(sandbox));
    }
    if (sandbox.isEmpty() || !platform::Sandbox::setDataRoot(sandbox)) {
        std::fprintf(stderr, "test main: no temporary sandbox\n");
        return 1;
    }
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_SOURCE_DIR "/resources"));

    const int status = RUN_ALL_TESTS();
    // Quit as the application does, so whatever stops on the way out (the network's requests,
    // its threads) stops while the application object still lives.
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    QApplication::exec();
    // The standard defaults would write what is pending when they are destroyed, after this
    // sandbox's folder is gone, and so recreate it: write it while the folder exists.
    (void)platform::UserDefaults::standardUserDefaults().synchronize();
    return status;
}
