#include "foundation_sdk/log/RollingFileSink.h"
#include "foundation_sdk/log/ZEBLog.h"

#include "support/IsolatedLogTest.h"

#include <QDir>
#include <QFile>

#include <spdlog/sinks/ansicolor_sink.h>

#include <gtest/gtest.h>

#include <latch>
#include <thread>

namespace {

class ZEBLogTest : public sdktest::IsolatedLogTest {};

TEST_F(ZEBLogTest, ConcurrentFirstUseSetsUpThreeLoggersOnce)
{
    EXPECT_TRUE(ZEBLog::loggers().empty());
    constexpr int kThreads = 16;
    std::latch go(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&go, i] {
            go.arrive_and_wait();
            ZEB_LOG_INFO(u"thread %d logs", i);
        });
    }
    for (std::thread& thread : threads)
        thread.join();

    const auto loggers = ZEBLog::loggers();
    ASSERT_EQ(loggers.size(), 3u);
    EXPECT_NE(std::dynamic_pointer_cast<spdlog::sinks::ansicolor_stderr_sink_mt>(loggers[1]), nullptr);
    const auto files = std::dynamic_pointer_cast<RollingFileSink>(loggers[2]);
    ASSERT_NE(files, nullptr);
    EXPECT_FALSE(files->doNotReuseLogFiles());

    // Every statement reached the file logger once, through the one route set up.
    LOG_ERROR(u"the application's own statement");
    const QStringList logFiles = QDir(ZEBLog::logsDirectory()).entryList(QDir::Files);
    ASSERT_EQ(logFiles.size(), 1);
    EXPECT_TRUE(ZEBLog::logsDirectory().startsWith(sandbox.root()));
    QFile file(QDir(ZEBLog::logsDirectory()).filePath(logFiles.front()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_EQ(text.count("] [INFO] operator():"), kThreads);
    for (int i = 0; i < kThreads; ++i)
        EXPECT_EQ(text.count(QByteArray(QByteArrayLiteral("thread ") + QByteArray::number(i) + QByteArrayLiteral(" logs\n"))), 1) << i;
    EXPECT_EQ(text.count("[ERROR] TestBody:"), 1);
    EXPECT_EQ(text.count("the application's own statement\n"), 1);
}

TEST_F(ZEBLogTest, LinesAreRedactedOnTheWayToTheLoggers)
{
    ZEB_LOG_ERROR(u"GET 'https://forum/api': {\n    Cookie = \"PHPSESSID=abc123\";\n}");
    const QStringList logFiles = QDir(ZEBLog::logsDirectory()).entryList(QDir::Files);
    ASSERT_EQ(logFiles.size(), 1);
    QFile file(QDir(ZEBLog::logsDirectory()).filePath(logFiles.front()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_FALSE(text.contains("abc123")) << text.constData();
    EXPECT_TRUE(text.contains("***")) << text.constData();
}

} // namespace
