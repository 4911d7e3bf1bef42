#include "foundation_sdk/log/RollingFileSink.h"

#include "support/LogFolder.h"
#include "testsupport/TempDir.h"
#include "testsupport/Wait.h"

#include <QFile>

#include <spdlog/details/log_msg.h>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

class RollingFileSinkTest : public ::testing::Test {
protected:
    std::shared_ptr<RollingFileSink> makeSink(RollingFileLimits limits = {})
    {
        auto sink = std::make_shared<RollingFileSink>(manager, limits);
        sink->set_pattern("%v");
        return sink;
    }

    static void log(RollingFileSink& sink, const QDateTime& time, const char* text)
    {
        const spdlog::details::log_msg message(spdlog::log_clock::time_point(std::chrono::milliseconds(time.toMSecsSinceEpoch())),
                                               spdlog::source_loc{}, "", spdlog::level::info, text);
        sink.log(message);
    }

    static QByteArray contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    testsupport::TempDir dir;
    std::shared_ptr<sdktest::RecordingLogFileManager> manager = std::make_shared<sdktest::RecordingLogFileManager>(dir.path());
    const QDateTime start{QDate(2015, 6, 1), QTime(9, 0)};
};

TEST_F(RollingFileSinkTest, FinishesAFileAtItsSizeLimitAndStartsAnother)
{
    auto sink = makeSink({.maximumFileSize = 20});
    log(*sink, start, "0123456789");
    const QString first = sink->currentLogFilePath();
    EXPECT_EQ(QFileInfo(first).fileName(), QStringLiteral("unit 2015-06-01--09-00-00-000.log"));
    log(*sink, start.addMSecs(5), "0123456789"); // reaches 22 bytes: the file is finished
    EXPECT_TRUE(sink->currentLogFilePath().isEmpty());
    log(*sink, start.addMSecs(10), "next");

    EXPECT_EQ(sdktest::fileNames(dir.path()), (QStringList{QStringLiteral("unit 2015-06-01--09-00-00-000.archived.log"),
                                                           QStringLiteral("unit 2015-06-01--09-00-00-010.log")}));
    EXPECT_EQ(contents(dir.filePath(QStringLiteral("unit 2015-06-01--09-00-00-000.archived.log"))), "0123456789\n0123456789\n");
    EXPECT_EQ(contents(sink->currentLogFilePath()), "next\n");
    ASSERT_TRUE(testsupport::waitUntil([&] { return manager->notices().size() == 1; }));
    EXPECT_EQ(manager->notices(), QStringList{QStringLiteral("roll unit 2015-06-01--09-00-00-000.archived.log")});
}

TEST_F(RollingFileSinkTest, FinishesAFileWhenALineComesAfterItsRollingPeriod)
{
    auto sink = makeSink({.rollingFrequency = 1h});
    log(*sink, start, "early");
    log(*sink, start.addSecs(59 * 60), "same file");
    const QString first = sink->currentLogFilePath();
    log(*sink, start.addSecs(61 * 60), "new file");
    EXPECT_NE(sink->currentLogFilePath(), first);
    EXPECT_EQ(contents(dir.filePath(QStringLiteral("unit 2015-06-01--09-00-00-000.archived.log"))), "early\nsame file\n");
    EXPECT_EQ(contents(sink->currentLogFilePath()), "new file\n");
}

TEST_F(RollingFileSinkTest, ContinuesTheNewestOpenFileWhenReuseIsAllowed)
{
    const QString open = sdktest::writeLogFile(dir.path(), start, "before\n", false);
    auto sink = makeSink();
    sink->setDoNotReuseLogFiles(false);
    log(*sink, start.addSecs(60), "after");
    EXPECT_EQ(sink->currentLogFilePath(), open);
    EXPECT_EQ(contents(open), "before\nafter\n");
    EXPECT_TRUE(manager->notices().isEmpty());
}

TEST_F(RollingFileSinkTest, ArchivesTheNewestOpenFileWhenItCannotBeContinued)
{
    struct Case {
        const char* name;
        bool refuseReuse;
        qint64 ageSeconds;
        QByteArray text;
    };
    const Case cases[] = {
        {"reuse refused", true, 60, "before\n"},
        {"too old", false, 25 * 3600, "before\n"},
        {"too big", false, 60, QByteArray(1024 * 1024, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir folder;
        auto recorder = std::make_shared<sdktest::RecordingLogFileManager>(folder.path());
        const QString open = sdktest::writeLogFile(folder.path(), start, c.text, false);
        RollingFileSink sink(recorder);
        sink.set_pattern("%v");
        sink.setDoNotReuseLogFiles(c.refuseReuse);
        log(sink, start.addSecs(c.ageSeconds), "after");

        const QString archived = QFileInfo(open).fileName().replace(QStringLiteral(".log"), QStringLiteral(".archived.log"));
        EXPECT_EQ(contents(QDir(folder.path()).filePath(archived)), c.text);
        EXPECT_EQ(contents(sink.currentLogFilePath()), "after\n");
        ASSERT_TRUE(testsupport::waitUntil([&] { return !recorder->notices().isEmpty(); }));
        EXPECT_EQ(recorder->notices(), QStringList{QStringLiteral("archive ") + archived});
    }
}

TEST_F(RollingFileSinkTest, KeepsTheNewestFilesUpToTheMaximum)
{
    manager->setMaximumNumberOfLogFiles(3);
    auto sink = makeSink({.maximumFileSize = 1});
    for (int i = 0; i < 5; ++i)
        log(*sink, start.addSecs(i), "line");
    EXPECT_EQ(sdktest::fileNames(dir.path()), (QStringList{QStringLiteral("unit 2015-06-01--09-00-02-000.archived.log"),
                                                           QStringLiteral("unit 2015-06-01--09-00-03-000.archived.log"),
                                                           QStringLiteral("unit 2015-06-01--09-00-04-000.archived.log")}));
}

} // namespace
