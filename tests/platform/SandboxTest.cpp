#include "platform/Sandbox.h"

#include "testsupport/TempDir.h"
#include "testsupport/TempSandbox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <sys/stat.h>

using platform::Sandbox;

TEST(Sandbox, LaysOutItsFoldersUnderTheDataRoot)
{
    testsupport::TempDir dir;
    // Puts the root back, and lets nothing pending for it outlive `dir`.
    testsupport::TempSandbox restore;
    const QString root = dir.filePath(QStringLiteral("data"));
    ASSERT_TRUE(Sandbox::setDataRoot(root).ok());
    const QString clean = QDir::cleanPath(root);
    struct Row {
        QString actual;
        QString expected;
    };
    const std::vector<Row> rows = {
        {Sandbox::homeDirectory(), clean},
        {Sandbox::documentsDirectory(), clean + QStringLiteral("/Documents")},
        {Sandbox::libraryDirectory(), clean + QStringLiteral("/Library")},
        {Sandbox::cachesDirectory(), clean + QStringLiteral("/Library/Caches")},
        {Sandbox::preferencesDirectory(), clean + QStringLiteral("/Library/Preferences")},
        {Sandbox::tmpDirectory(), clean + QStringLiteral("/tmp")},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.actual, row.expected);
        EXPECT_TRUE(QFileInfo(row.actual).isDir()) << row.actual.toStdString();
    }
}

// The data root of an earlier version, made under a mask that let others in, and a process
// started with such a mask: once the root is set its folders are the user's alone, and so is
// whatever the process makes afterwards, anywhere.
TEST(Sandbox, TheDataRootAndWhatTheProcessMakesAfterwardsAreTheUsersAlone)
{
    testsupport::TempDir dir;
    testsupport::TempSandbox restore;
    const QString root = dir.filePath(QStringLiteral("data"));
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/Documents")));
    const auto modeOf = [](const QString& path) {
        struct stat status {};
        return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 0777 : mode_t(07777);
    };
    const QFile::Permissions everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                      | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    for (const QString& folder : {root, QString(root + QStringLiteral("/Documents"))})
        ASSERT_TRUE(QFile::setPermissions(folder, everyone));
    const mode_t before = ::umask(002);
    ASSERT_TRUE(Sandbox::setDataRoot(root).ok());
    for (const QString& folder : {root, Sandbox::documentsDirectory(), Sandbox::libraryDirectory(), Sandbox::cachesDirectory(),
                                  Sandbox::preferencesDirectory(), Sandbox::tmpDirectory()})
        EXPECT_EQ(modeOf(folder), 0700u) << folder.toStdString();

    const QString folder = dir.filePath(QStringLiteral("made/after"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile file(folder + QStringLiteral("/file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(file.fileName()), 0600u);
    ::umask(before);
}

TEST(Sandbox, RelativeRootsBecomeAbsoluteAndEachChangeIsCounted)
{
    testsupport::TempDir dir;
    // Puts the root back, and lets nothing pending for it outlive `dir`.
    testsupport::TempSandbox restore;
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const quint64 before = Sandbox::generation();
    ASSERT_TRUE(Sandbox::setDataRoot(QStringLiteral("./rel/../data/")).ok());
    EXPECT_EQ(Sandbox::homeDirectory(), QDir::cleanPath(QDir(dir.path()).absoluteFilePath(QStringLiteral("data"))));
    EXPECT_EQ(Sandbox::generation(), before + 1);
    QDir::setCurrent(previous);
}

TEST(Sandbox, WithoutARootItUsesTheApplicationsXdgDataFolder)
{
    // The default is the user's real data folder: look at it in an isolated HOME.
    testsupport::TempDir home;
    // Puts the root back, and lets nothing pending for it outlive `home`.
    testsupport::TempSandbox restore;
    const QByteArray previous = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
    ASSERT_TRUE(Sandbox::setDataRoot(QString()).ok());
    EXPECT_EQ(Sandbox::homeDirectory(), QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
    EXPECT_TRUE(Sandbox::homeDirectory().startsWith(home.path()));
    EXPECT_TRUE(QFileInfo(Sandbox::documentsDirectory()).isDir());
    qputenv("XDG_DATA_HOME", previous);
}

TEST(Sandbox, AnUncreatableRootIsAnError)
{
    testsupport::TempDir dir;
    // Puts the root back, and lets nothing pending for it outlive `dir`.
    testsupport::TempSandbox restore;
    QFile blocker(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const auto status = Sandbox::setDataRoot(dir.filePath(QStringLiteral("file/data")));
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error().code, Sandbox::CannotCreateFolder);
}

TEST(Sandbox, TempSandboxPointsTheSandboxAwayAndBack)
{
    const QString before = Sandbox::homeDirectory();
    {
        testsupport::TempSandbox sandbox;
        EXPECT_EQ(Sandbox::homeDirectory(), QDir::cleanPath(sandbox.root()));
        EXPECT_TRUE(QFileInfo(Sandbox::cachesDirectory()).isDir());
        EXPECT_NE(Sandbox::homeDirectory(), before);
    }
    EXPECT_EQ(Sandbox::homeDirectory(), before);
}

TEST(Sandbox, BackupExclusionIsAnExtendedAttributeOnExistingFiles)
{
    testsupport::TempSandbox sandbox;
    const QString folder = Sandbox::cachesDirectory() + QStringLiteral("/pic");
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_FALSE(Sandbox::isExcludedFromBackup(folder));
    ASSERT_TRUE(Sandbox::excludeFromBackup(folder).ok());
    EXPECT_TRUE(Sandbox::isExcludedFromBackup(folder));

    const QString missing = folder + QStringLiteral("/none.jpg");
    const auto status = Sandbox::excludeFromBackup(missing);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error().code, Sandbox::NoSuchFile);
    EXPECT_FALSE(Sandbox::isExcludedFromBackup(missing));
}
