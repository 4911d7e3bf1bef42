#include "foundation_sdk/log/LogFileInfo.h"

#include "support/LogFolder.h"
#include "testsupport/TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(LogFileInfoTest, ArchivedMarkLivesInTheNameBeforeTheExtension)
{
    testsupport::TempDir dir;
    const QDateTime start(QDate(2015, 6, 1), QTime(9, 30, 15, 123));
    LogFileInfo info(sdktest::writeLogFile(dir.path(), start, "text", false));
    EXPECT_EQ(info.fileName(), QStringLiteral("unit 2015-06-01--09-30-15-123.log"));
    EXPECT_FALSE(info.isArchived());
    EXPECT_EQ(info.creationDate(), start);

    ASSERT_TRUE(info.markArchived());
    EXPECT_EQ(info.fileName(), QStringLiteral("unit 2015-06-01--09-30-15-123.archived.log"));
    EXPECT_TRUE(info.isArchived());
    EXPECT_TRUE(QFile::exists(info.filePath()));
    EXPECT_EQ(sdktest::fileNames(dir.path()), QStringList{info.fileName()});
    // Marking twice changes nothing.
    EXPECT_TRUE(info.markArchived());
    EXPECT_EQ(info.fileName(), QStringLiteral("unit 2015-06-01--09-30-15-123.archived.log"));
}

TEST(LogFileInfoTest, CompressedNamesAndTemporaryPaths)
{
    struct Case {
        const char* name;
        bool compressed;
        const char* withGz;
        const char* withCrashGz;
    };
    const Case cases[] = {
        {"a.archived.log", false, "a.archived.log.gz", "a.archived.log.crash.gz"},
        {"a.archived.log.gz", true, "a.archived.log.gz", "a.archived.log.gz.crash.gz"},
        {"a.archived.log.crash.gz", true, "a.archived.log.crash.gz", "a.archived.log.crash.gz.crash.gz"},
        {"a", false, "a.gz", "a.crash.gz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LogFileInfo info(QStringLiteral("/logs/") + QString::fromUtf8(c.name));
        EXPECT_EQ(info.isCompressed(), c.compressed);
        EXPECT_EQ(info.fileNameByAppendingPathExtension(QStringLiteral("gz")), QString::fromUtf8(c.withGz));
        EXPECT_EQ(info.fileNameByAppendingPathExtension(QStringLiteral("crash.gz")), QString::fromUtf8(c.withCrashGz));
        EXPECT_EQ(info.tempFilePathByAppendingPathExtension(QStringLiteral("gz")),
                  QStringLiteral("/logs/temp-") + QString::fromUtf8(c.name) + QStringLiteral(".gz"));
    }
}

TEST(LogFileInfoTest, RenameFollowsTheFileAndFailsForAMissingOne)
{
    testsupport::TempDir dir;
    LogFileInfo info(sdktest::writeLogFile(dir.path(), QDateTime::currentDateTime(), "x", false));
    ASSERT_TRUE(info.renameFile(QStringLiteral("other.log")));
    EXPECT_EQ(info.filePath(), dir.filePath(QStringLiteral("other.log")));
    EXPECT_TRUE(QFile::exists(info.filePath()));

    LogFileInfo missing(dir.filePath(QStringLiteral("gone.log")));
    EXPECT_FALSE(missing.renameFile(QStringLiteral("still-gone.log")));
    EXPECT_FALSE(missing.markArchived());
    EXPECT_EQ(missing.filePath(), dir.filePath(QStringLiteral("gone.log")));
}

} // namespace
