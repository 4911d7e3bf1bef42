#include "platform/Log.h"
#include "platform/SpdlogSink.h"

#include "testsupport/LogRecorder.h"

#include <spdlog/sinks/ostream_sink.h>

#include <gtest/gtest.h>

#include <sstream>

using platform::log::Level;

TEST(Log, WritesFormattedLinesWithFileFunctionAndLine)
{
    testsupport::LogRecorder recorder;
    const int line = __LINE__ + 1;
    LOG_WARN("user %lld logged in from %@", qint64(10003057), QStringLiteral("宿舍"));
    const auto records = recorder.records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].level, Level::Warn);
    EXPECT_EQ(records[0].message, QStringLiteral("user 10003057 logged in from 宿舍"));
    EXPECT_TRUE(QByteArray(records[0].file).endsWith("LogTest.cpp"));
    EXPECT_EQ(records[0].line, line);
    EXPECT_STREQ(records[0].function, "TestBody");
    EXPECT_TRUE(records[0].time.isValid());
}

TEST(Log, LevelLetsThroughItselfAndWhatIsMoreSevere)
{
    testsupport::LogRecorder recorder;
    struct Row {
        Level threshold;
        QStringList expected;
    };
    const std::vector<Row> rows = {
        {Level::Error, {QStringLiteral("e")}},
        {Level::Warn, {QStringLiteral("e"), QStringLiteral("w")}},
        {Level::Info, {QStringLiteral("e"), QStringLiteral("w"), QStringLiteral("i")}},
        {Level::Debug, {QStringLiteral("e"), QStringLiteral("w"), QStringLiteral("i"), QStringLiteral("d")}},
        {Level::Verbose, {QStringLiteral("e"), QStringLiteral("w"), QStringLiteral("i"), QStringLiteral("d"), QStringLiteral("v")}},
    };
    for (const Row& row : rows) {
        platform::log::setLevel(row.threshold);
        const qsizetype before = recorder.messages().size();
        LOG_ERROR("e");
        LOG_WARN("w");
        LOG_INFO("i");
        LOG_DEBUG("d");
        LOG_VERBOSE("v");
        EXPECT_EQ(recorder.messages().mid(before), row.expected) << platform::log::levelName(row.threshold).toStdString();
    }
}

TEST(Log, ArgumentsOfAnOffLevelAreNotEvaluated)
{
    testsupport::LogRecorder recorder;
    platform::log::setLevel(Level::Info);
    int evaluated = 0;
    auto expensive = [&] {
        ++evaluated;
        return QStringLiteral("x");
    };
    LOG_DEBUG("%@", expensive());
    LOG_INFO("%@", expensive());
    EXPECT_EQ(evaluated, 1);
}

TEST(Log, EveryLineIsRedactedBeforeAnySinkSeesIt)
{
    testsupport::LogRecorder recorder;
    LOG_INFO(u"得到cookies：%@", QStringLiteral("KIVSID=abc; PHPSESSID=def"));
    LOG_INFO("KIVSID=%@; PHPSESSID=%@", QStringLiteral("abc"), QStringLiteral("def"));
    EXPECT_EQ(recorder.messages(), (QStringList{QStringLiteral("得到cookies：***"), QStringLiteral("KIVSID=***; PHPSESSID=***")}));
}

TEST(Log, SpdlogSinkWritesTheRecordThroughSpdlogsPattern)
{
    std::ostringstream out;
    auto spdlogSink = std::make_shared<spdlog::sinks::ostream_sink_mt>(out);
    spdlogSink->set_pattern("[%l] %s:%# %! %v");
    auto sink = std::make_shared<platform::log::SpdlogSink>(spdlogSink);
    platform::log::removeAllSinks(); // the console sink would only add noise here
    platform::log::addSink(sink);
    platform::log::setLevel(Level::Verbose);
    LOG_ERROR("图片 %d", 1);
    LOG_VERBOSE("v");
    platform::log::removeSink(sink);
    const QString text = QString::fromStdString(out.str());
    EXPECT_TRUE(text.contains(QStringLiteral("[error] LogTest.cpp:"))) << out.str();
    EXPECT_TRUE(text.contains(QStringLiteral(" TestBody 图片 1\n"))) << out.str();
    EXPECT_TRUE(text.contains(QStringLiteral("[trace] "))) << out.str();
}

TEST(Log, TheDefaultConsoleSinkWritesToStandardError)
{
    testing::internal::CaptureStderr();
    LOG_INFO("window shown (%dx%d)", 320, 568);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("[info] LogTest.cpp:"), std::string::npos) << err;
    EXPECT_NE(err.find("window shown (320x568)"), std::string::npos) << err;
}
