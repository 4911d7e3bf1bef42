#include "AppProcess.h"

#include "testsupport/TempDir.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/stat.h>

TEST(AppLaunch, ShowsItsWindowAndQuitsCleanlyOnEachTerminationSignal)
{
    testsupport::TempDir data; // never the user's own data folder
    for (int signal : {SIGTERM, SIGINT}) {
        QObject owner;
        QProcess* app = appprocess::start(&owner, {QStringLiteral("--data-dir"), data.path()});
        QByteArray output;
        ASSERT_TRUE(appprocess::waitForWindow(*app, output)) << output.toStdString();
        ASSERT_TRUE(appprocess::stop(*app, signal));
        EXPECT_EQ(app->exitStatus(), QProcess::NormalExit) << "signal " << signal;
        EXPECT_EQ(app->exitCode(), 0) << "signal " << signal << ": " << QByteArray(output + app->readAll()).toStdString();
    }
}

TEST(AppLaunch, HelpAndVersionAnswerWithoutADisplay)
{
    struct Case {
        const char* argument;
        QList<QByteArray> shown;
    };
    for (const Case& c : {Case{"--help", {"--data-dir", "--resources", "--config", "--phone-keyboard", "--help", "--version"}},
                          Case{"--version", {"tovane " TOVANE_VERSION}}}) {
        SCOPED_TRACE(c.argument);
        QObject owner;
        QProcess* app = appprocess::startWithoutDisplay(&owner, {QString::fromLatin1(c.argument)});
        ASSERT_TRUE(app->waitForFinished(30000));
        const QByteArray text = app->readAll();
        EXPECT_EQ(app->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(app->exitCode(), 0) << text.toStdString();
        for (const QByteArray& shown : c.shown)
            EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << " missing from:\n" << text.toStdString();
    }
}

// The run script answers --help from its own text, before it sets up or builds anything, and
// that text names every option the program's own help lists, so it cannot fall behind.
TEST(AppLaunch, TheRunScriptsHelpNamesEveryOptionOfTheProgram)
{
    QObject owner;
    QProcess* app = appprocess::startWithoutDisplay(&owner, {QStringLiteral("--help")});
    ASSERT_TRUE(app->waitForFinished(30000));
    const QStringList programHelp = QString::fromLocal8Bit(app->readAll()).split(u'\n');

    QProcess script;
    script.start(QStringLiteral("bash"), {QStringLiteral(TOVANE_SOURCE_DIR "/scripts/run.sh"), QStringLiteral("--help")});
    ASSERT_TRUE(script.waitForFinished(30000));
    const QString scriptHelp = QString::fromLocal8Bit(script.readAll());
    EXPECT_EQ(script.exitCode(), 0) << scriptHelp.toStdString();
    const qsizetype applicationPart = scriptHelp.indexOf(QStringLiteral("Options of the application"));
    ASSERT_GE(applicationPart, 0) << scriptHelp.toStdString();
    const QString applicationOptions = scriptHelp.mid(applicationPart);

    static const QRegularExpression optionLine(QStringLiteral("^\\s+(?:-\\w, )?(--[a-z][a-z-]*)"));
    int listed = 0;
    for (const QString& line : programHelp) {
        const QRegularExpressionMatch match = optionLine.match(line);
        if (!match.hasMatch() || match.captured(1) == u"--help")
            continue;
        ++listed;
        EXPECT_TRUE(applicationOptions.contains(match.captured(1))) << match.captured(1).toStdString() << " missing from:\n"
                                                                      << scriptHelp.toStdString();
    }
    EXPECT_GE(listed, 5) << "the program's help lists its options";
}

TEST(AppLaunch, KeepsItsDataAndReadsItsResourcesWhereTheOptionsSay)
{
    testsupport::TempDir dir;
    const QString data = dir.filePath(QStringLiteral("data"));
    const QString resources = dir.filePath(QStringLiteral("res"));
    ASSERT_TRUE(QDir().mkpath(resources));
    QObject owner;
    QProcess* app = appprocess::start(&owner, {QStringLiteral("--data-dir"), data, QStringLiteral("--resources"), resources});
    QByteArray output;
    ASSERT_TRUE(appprocess::waitForWindow(*app, output)) << output.toStdString();
    const QString expected = QStringLiteral("data in %1, resources in %2").arg(data, resources);
    EXPECT_TRUE(QString::fromUtf8(output).contains(expected)) << output.toStdString();
    for (const char* folder : {"Documents", "Library/Caches", "Library/Preferences", "tmp"})
        EXPECT_TRUE(QFileInfo(data + QLatin1Char('/') + QLatin1String(folder)).isDir()) << folder;
    ASSERT_TRUE(appprocess::stop(*app));
    EXPECT_EQ(app->exitCode(), 0);
}

// The DES provider's check and the trusted certificates wait for the first frame, and the
// program runs on after them (a missing provider would end it).
TEST(AppLaunch, LoadsWhatItsFirstFrameDoesNotNeedAfterThatFrame)
{
    testsupport::TempDir data;
    QObject owner;
    QProcess* app = appprocess::start(&owner, {QStringLiteral("--report-frames"), QStringLiteral("--data-dir"), data.path()});
    QByteArray output;
    const QByteArray deferred = "first frame shown: the DES provider and the trusted certificates load on workers";
    ASSERT_TRUE(appprocess::waitForOutput(*app, output, deferred)) << output.toStdString();
    const qsizetype frame = output.indexOf("frame login");
    ASSERT_GE(frame, 0) << output.toStdString();
    EXPECT_LT(frame, output.indexOf(deferred)) << output.toStdString();
    ASSERT_TRUE(appprocess::stop(*app));
    EXPECT_EQ(app->exitCode(), 0) << QByteArray(output + app->readAll()).toStdString();
}

// A fresh installation on a machine without a session bus, started with the usual mask: the
// stores' key goes to a file of its own (the log says where), and the data folder and all the
// start wrote in it are the user's alone.
TEST(AppLaunch, WithoutAKeyringTheStoresKeyGoesToAFileAndTheDataFolderIsTheUsersAlone)
{
    testsupport::TempDir dir;
    const QString data = dir.filePath(QStringLiteral("data"));
    QObject owner;
    const mode_t before = ::umask(022);
    QProcess* app = appprocess::startWithoutSessionBus(&owner, {QStringLiteral("--data-dir"), data},
                                                       dir.filePath(QStringLiteral("no-bus")));
    ::umask(before);
    QByteArray output;
    ASSERT_TRUE(appprocess::waitForOutput(*app, output, "since no keyring answered")) << output.toStdString();
    ASSERT_TRUE(appprocess::waitForWindow(*app, output)) << output.toStdString();
    ASSERT_TRUE(appprocess::stop(*app));
    EXPECT_EQ(app->exitCode(), 0) << QByteArray(output + app->readAll()).toStdString();

    QFile key(data + QStringLiteral("/Library/store-key.key"));
    ASSERT_TRUE(key.open(QIODevice::ReadOnly));
    EXPECT_EQ(key.readAll().size(), 32);
    QStringList paths{data};
    QDirIterator walk(data, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (walk.hasNext())
        paths << walk.next();
    EXPECT_GT(paths.size(), 6) << "the start wrote its folders, log and settings";
    for (const QString& path : paths) {
        struct stat status {};
        ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
        EXPECT_EQ(status.st_mode & (S_IRWXG | S_IRWXO), 0u) << path.toStdString() << " is open to others";
    }
}

// No keyring, and a folder stands where the stores' key file would be made (as a full or
// read-only disk refuses the file): the program starts all the same, with a key of this start
// alone that it keeps nowhere, and says so in its log.
TEST(AppLaunch, WhereNoKeyFileCanBeMadeTheStoresGetAKeyOfThisStartAlone)
{
    testsupport::TempDir dir;
    const QString data = dir.filePath(QStringLiteral("data"));
    const QString keyFile = data + QStringLiteral("/Library/store-key.key");
    ASSERT_TRUE(QDir().mkpath(keyFile));
    QObject owner;
    QProcess* app = appprocess::startWithoutSessionBus(&owner, {QStringLiteral("--data-dir"), data},
                                                       dir.filePath(QStringLiteral("no-bus")));
    QByteArray output;
    ASSERT_TRUE(appprocess::waitForOutput(*app, output, "this start's stores get a key that is kept nowhere")) << output.toStdString();
    ASSERT_TRUE(appprocess::waitForWindow(*app, output)) << output.toStdString();
    ASSERT_TRUE(appprocess::stop(*app));
    EXPECT_EQ(app->exitCode(), 0) << QByteArray(output + app->readAll()).toStdString();
    EXPECT_TRUE(QFileInfo(keyFile).isDir()) << "the folder in the key file's place is left as it was";
}
