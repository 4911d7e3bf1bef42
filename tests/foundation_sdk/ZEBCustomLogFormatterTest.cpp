#include "foundation_sdk/log/ZEBCustomLogFormatter.h"

#include "platform/SpdlogSink.h"

#include <QCoreApplication>
#include <QDateTime>

#include <spdlog/details/os.h>
#include <spdlog/sinks/ostream_sink.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <sstream>

namespace {

using platform::log::Level;

QDateTime juneFirstMorning(int millisecond)
{
    return QDateTime(QDate(2015, 6, 1), QTime(9, 30, 15, millisecond), Qt::LocalTime);
}

// "name[pid:" as every line of this process carries it.
std::string processPrefix()
{
    return QCoreApplication::applicationName().toStdString() + '[' + std::to_string(::getpid()) + ':';
}

struct LineCase {
    Level level;
    const char* function;
    int line;
    int millisecond;
    const char* text;
    std::string expectedTail; // after "name[pid:tid] "

    friend void PrintTo(const LineCase& c, std::ostream* out) { *out << c.function << ':' << c.line; }
};

class ZEBCustomLogFormatterLineTest : public ::testing::TestWithParam<LineCase> {};

// The whole path a log statement takes: the platform's record, into a spdlog sink laid out by
// our formatter.
TEST_P(ZEBCustomLogFormatterLineTest, WritesTheExactLine)
{
    const LineCase& c = GetParam();
    std::ostringstream out;
    auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(out);
    sink->set_formatter(std::make_unique<ZEBCustomLogFormatter>());
    platform::log::SpdlogSink route(sink);

    platform::log::Record record;
    record.level = c.level;
    record.time = juneFirstMorning(c.millisecond);
    record.file = "PostListService.cpp";
    record.function = c.function;
    record.line = c.line;
    record.message = QString::fromUtf8(c.text);
    route.write(record);

    const std::string stamp = juneFirstMorning(c.millisecond).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss:zzz")).toStdString();
    EXPECT_EQ(out.str(), stamp + ' ' + processPrefix() + std::to_string(spdlog::details::os::thread_id()) + "] "
                             + c.expectedTail);
}

INSTANTIATE_TEST_SUITE_P(
    LevelsAndCallers, ZEBCustomLogFormatterLineTest,
    ::testing::Values(LineCase{Level::Error, "loadPosts", 97, 123, "request failed", "[ERROR] loadPosts:97 request failed\n"},
                      LineCase{Level::Warn, "reconnect", 5, 7, "slow", "[WARN] reconnect:5 slow\n"},
                      LineCase{Level::Info, "didLogin", 1200, 0, "uid 42", "[INFO] didLogin:1200 uid 42\n"},
                      LineCase{Level::Debug, "parse", 0, 999, "", "[DEBUG] parse:0 \n"},
                      LineCase{Level::Verbose, "tick", 33, 50, "\xe4\xb8\xad\xe6\x96\x87 text",
                               "[VERBOSE] tick:33 \xe4\xb8\xad\xe6\x96\x87 text\n"}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.function); });

TEST(ZEBCustomLogFormatterTest, TimeStampKeepsMillisecondsWithinOneCachedSecond)
{
    ZEBCustomLogFormatter formatter;
    for (const int millisecond : {123, 5, 999}) {
        const QDateTime time = juneFirstMorning(millisecond);
        spdlog::details::log_msg message(spdlog::log_clock::time_point(std::chrono::milliseconds(time.toMSecsSinceEpoch())),
                                         spdlog::source_loc{"f.cpp", 1, "f"}, "", spdlog::level::info, "x");
        EXPECT_EQ(formatter.formatLogMessage(message).substr(0, 23),
                  time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss:zzz")).toStdString());
    }
    // The next second is not served from the cache of the previous one.
    const QDateTime later = juneFirstMorning(0).addSecs(61);
    spdlog::details::log_msg message(spdlog::log_clock::time_point(std::chrono::milliseconds(later.toMSecsSinceEpoch())),
                                     spdlog::source_loc{"f.cpp", 1, "f"}, "", spdlog::level::info, "x");
    EXPECT_EQ(formatter.formatLogMessage(message).substr(0, 23), "2015-06-01 09:31:16:000");
}

TEST(ZEBCustomLogFormatterTest, ColoursTheWholeLineButItsBreak)
{
    ZEBCustomLogFormatter formatter;
    spdlog::details::log_msg message(spdlog::source_loc{"f.cpp", 3, "run"}, "", spdlog::level::err, "boom");
    const std::string line = formatter.formatLogMessage(message);
    EXPECT_EQ(message.color_range_start, 0u);
    EXPECT_EQ(message.color_range_end, line.size() - 1);
    EXPECT_EQ(line.back(), '\n');
}

TEST(ZEBCustomLogFormatterTest, CountsTheLoggersItServes)
{
    ZEBCustomLogFormatter formatter;
    formatter.didAddToLogger();
    formatter.didAddToLogger();
    formatter.willRemoveFromLogger();
    EXPECT_EQ(formatter.loggerCount(), 1);
}

} // namespace
