#include "foundation_sdk/log/RollingFileSink.h"
#include "foundation_sdk/log/ZEBCompressingLogFileManager.h"

#include "support/LogFolder.h"
#include "testsupport/TempDir.h"
#include "testsupport/VirtualClockTest.h"
#include "testsupport/Wait.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <spdlog/details/log_msg.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace std::chrono_literals;

class ZEBCompressingLogFileManagerTest : public testsupport::VirtualClockTest {
protected:
    void SetUp() override
    {
        VirtualClockTest::SetUp();
        manager = ZEBCompressingLogFileManager::create(dir.path(), sdktest::kLogPrefix);
    }

    void TearDown() override
    {
        manager.reset();
        VirtualClockTest::TearDown();
    }

    QString archivedLog(int minute, const QByteArray& text)
    {
        return sdktest::writeLogFile(dir.path(), start.addSecs(minute * 60), text, true);
    }

    // Runs a block on the logging queue, where the manager's state lives.
    void onLoggingQueue(const std::function<void()>& block) { manager->loggingQueue()->sync(block); }

    // Waits until no archived log file is left plain and no compression runs. The state is read
    // on the logging queue: the end of a compression clears the flag and scans for the next file
    // in one block there, so a look from outside could fall between the two.
    bool compressionsSettle()
    {
        return testsupport::waitUntil([&] {
            bool settled = false;
            onLoggingQueue([&] {
                const QStringList names = sdktest::fileNames(dir.path());
                settled = !manager->isCompressing()
                          && std::none_of(names.cbegin(), names.cend(), [](const QString& name) {
                                 return name.endsWith(QStringLiteral(".archived.log"))
                                        || name.startsWith(QStringLiteral("temp-"));
                             });
            });
            return settled;
        });
    }

    testsupport::TempDir dir;
    std::shared_ptr<ZEBCompressingLogFileManager> manager;
    const QDateTime start{QDate(2015, 6, 1), QTime(9, 0)};
};

TEST_F(ZEBCompressingLogFileManagerTest, KeepsThirtyFiles)
{
    EXPECT_EQ(manager->maximumNumberOfLogFiles(), 30);
}

TEST_F(ZEBCompressingLogFileManagerTest, FirstScanCompressesArchivedFilesOneAfterAnotherOldestFirst)
{
    const QString open = sdktest::writeLogFile(dir.path(), start.addSecs(3600), "still written\n", false);
    const QByteArray texts[] = {"first\n", "second\n", "third\n"};
    for (int i = 0; i < 3; ++i)
        archivedLog(i, texts[i]);

    clock->advance(4s);
    EXPECT_EQ(sdktest::fileNames(dir.path()).filter(QStringLiteral(".gz")).size(), 0);
    clock->advance(1s);
    ASSERT_TRUE(compressionsSettle());

    auto previous = std::filesystem::file_time_type::min();
    for (int i = 0; i < 3; ++i) {
        const QString archive = QDir(dir.path()).filePath(
            LogFileInfo::newLogFileName(sdktest::kLogPrefix, start.addSecs(i * 60)).replace(QStringLiteral(".log"), QStringLiteral(".archived.log.gz")));
        ASSERT_TRUE(QFile::exists(archive)) << archive.toStdString();
        EXPECT_TRUE(sdktest::gzipAccepts(archive));
        EXPECT_EQ(sdktest::gunzip(archive), texts[i]);
        const auto written = std::filesystem::last_write_time(archive.toStdString());
        EXPECT_LE(previous, written) << "compressed out of order";
        previous = written;
    }
    // The file being written is left alone.
    EXPECT_TRUE(QFile::exists(open));
    EXPECT_EQ(sdktest::fileNames(dir.path()).size(), 4);
}

TEST_F(ZEBCompressingLogFileManagerTest, MarksArchivesHoldingACrashReport)
{
    // The marker straddles the seam of two 2 KiB reads.
    QByteArray crashText(2040, 'a');
    crashText += "UncaughtExceptionHandler: NSRangeException\n";
    crashText += QByteArray(5000, 'b');
    const QString crash = archivedLog(0, crashText);
    const QString plain = archivedLog(1, "UncaughtException without its handler\n");

    clock->advance(5s);
    ASSERT_TRUE(compressionsSettle());

    const QString crashArchive = crash + QStringLiteral(".crash.gz");
    const QString plainArchive = plain + QStringLiteral(".gz");
    EXPECT_EQ(sdktest::fileNames(dir.path()),
              (QStringList{QFileInfo(crashArchive).fileName(), QFileInfo(plainArchive).fileName()}));
    EXPECT_TRUE(sdktest::gzipAccepts(crashArchive));
    EXPECT_EQ(sdktest::gunzip(crashArchive), crashText);
    EXPECT_EQ(sdktest::gunzip(plainArchive), QByteArray("UncaughtException without its handler\n"));

    // Archives are never compressed again.
    onLoggingQueue([&] { manager->compressNextLogFile(); });
    EXPECT_FALSE(manager->isCompressing());
    EXPECT_EQ(sdktest::fileNames(dir.path()).size(), 2);
}

TEST_F(ZEBCompressingLogFileManagerTest, WritesACompleteArchiveOfTextThatDoesNotCompress)
{
    QByteArray noise(300 * 1024, Qt::Uninitialized);
    QRandomGenerator generator(42);
    generator.fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
    const QString log = archivedLog(0, noise);

    clock->advance(5s);
    ASSERT_TRUE(compressionsSettle());
    EXPECT_TRUE(sdktest::gzipAccepts(log + QStringLiteral(".gz")));
    EXPECT_EQ(sdktest::gunzip(log + QStringLiteral(".gz")), noise);
}

TEST_F(ZEBCompressingLogFileManagerTest, ArchivesNoticedWhileUpToDateAreCompressedAtOnce)
{
    sdktest::writeLogFile(dir.path(), start, "current\n", false);
    clock->advance(5s);
    ASSERT_TRUE(testsupport::waitUntil([&] { return manager->isUpToDate(); }));

    const QString rolled = archivedLog(1, "rolled\n");
    onLoggingQueue([&] { manager->didRollAndArchiveLogFile(rolled); });
    ASSERT_TRUE(compressionsSettle());
    EXPECT_EQ(sdktest::gunzip(rolled + QStringLiteral(".gz")), QByteArray("rolled\n"));
}

TEST_F(ZEBCompressingLogFileManagerTest, ArchivesNoticedBeforeAnyFileWasSeenWaitForALaterScan)
{
    clock->advance(5s); // the folder is empty: the scan finds nothing
    onLoggingQueue([] {});
    EXPECT_FALSE(manager->isUpToDate());

    const QString rolled = archivedLog(1, "rolled\n");
    onLoggingQueue([&] { manager->didArchiveLogFile(rolled); });
    testsupport::spinFor(200ms);
    EXPECT_TRUE(QFile::exists(rolled));
    EXPECT_FALSE(manager->isCompressing());
}

// Two compressions at once could both write "temp-N.gz" and lose the text; a notice that
// arrives while one runs waits for the scan that follows it.
TEST_F(ZEBCompressingLogFileManagerTest, NoticeWhileCompressingStartsNoSecondCompression)
{
    const QString first = archivedLog(0, QByteArray(512 * 1024, 'f'));
    sdktest::writeLogFile(dir.path(), start.addSecs(3600), "current\n", false);
    clock->advance(5s);
    ASSERT_TRUE(compressionsSettle());

    const QString second = archivedLog(1, "second\n");
    const QString third = archivedLog(2, "third\n");
    onLoggingQueue([&] {
        manager->compressLogFile(LogFileInfo(second));
        // The same file again and another one, while the first compression runs.
        manager->didRollAndArchiveLogFile(second);
        manager->didArchiveLogFile(third);
        EXPECT_TRUE(manager->isCompressing());
    });
    // The scan after the running compression picks the third file up.
    ASSERT_TRUE(compressionsSettle());
    EXPECT_EQ(sdktest::gunzip(first + QStringLiteral(".gz")), QByteArray(512 * 1024, 'f'));
    EXPECT_EQ(sdktest::gunzip(second + QStringLiteral(".gz")), QByteArray("second\n"));
    EXPECT_EQ(sdktest::gunzip(third + QStringLiteral(".gz")), QByteArray("third\n"));

    // While a compression is marked running, a notice is left alone.
    const QString fourth = archivedLog(3, "fourth\n");
    onLoggingQueue([&] {
        manager->setIsCompressing(true);
        manager->didRollAndArchiveLogFile(fourth);
        manager->setIsCompressing(false);
    });
    testsupport::spinFor(200ms);
    EXPECT_TRUE(QFile::exists(fourth));
}

TEST_F(ZEBCompressingLogFileManagerTest, FailedCompressionKeepsThePlainFileAndRetriesAfterFifteenMinutes)
{
    const QString log = archivedLog(0, "keep me\n");
    // A folder in the way of the temporary archive makes the write fail.
    const QString blocker = LogFileInfo(log).tempFilePathByAppendingPathExtension(QStringLiteral("gz"));
    ASSERT_TRUE(QDir().mkpath(blocker));

    clock->advance(5s);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !manager->isCompressing(); }));
    onLoggingQueue([] {});
    EXPECT_TRUE(QFile::exists(log));
    EXPECT_FALSE(QFile::exists(log + QStringLiteral(".gz")));

    ASSERT_TRUE(QDir(blocker).removeRecursively());
    clock->advance(899s);
    EXPECT_TRUE(QFile::exists(log));
    clock->advance(1s);
    ASSERT_TRUE(compressionsSettle());
    EXPECT_EQ(sdktest::gunzip(log + QStringLiteral(".gz")), QByteArray("keep me\n"));
}

// The rolling logger and the manager together: a finished file ends as an archive.
TEST_F(ZEBCompressingLogFileManagerTest, RolledFilesOfTheLoggerEndCompressed)
{
    RollingFileSink sink(manager, {.maximumFileSize = 64});
    sink.set_pattern("%v");
    const auto log = [&](int second, const char* text) {
        const QDateTime time = start.addSecs(second);
        sink.log(spdlog::details::log_msg(spdlog::log_clock::time_point(std::chrono::milliseconds(time.toMSecsSinceEpoch())),
                                          spdlog::source_loc{}, "", spdlog::level::info, text));
    };
    log(0, "first line");
    clock->advance(5s); // the first scan sees the open file
    ASSERT_TRUE(testsupport::waitUntil([&] { return manager->isUpToDate(); }));

    log(1, "a line long enough to fill the file past its limit of sixty-four bytes");
    log(2, "next file");
    ASSERT_TRUE(compressionsSettle());
    const QStringList names = sdktest::fileNames(dir.path());
    ASSERT_EQ(names.size(), 2);
    EXPECT_EQ(names[0], QStringLiteral("unit 2015-06-01--09-00-00-000.archived.log.gz"));
    EXPECT_EQ(sdktest::gunzip(QDir(dir.path()).filePath(names[0])),
              QByteArray("first line\na line long enough to fill the file past its limit of sixty-four bytes\n"));
}

} // namespace
