// The process's logging: our line formatter against spdlog's pattern formatter laying out the
// same fields; our rolling file sink against spdlog's basic file sink; our archive compression
// against the gzip tool at level 6.
#include "foundation_sdk/log/RollingFileSink.h"
#include "foundation_sdk/log/ZEBCustomLogFormatter.h"
#include "foundation_sdk/log/detail/GzipLogFile.h"

#include "RatioMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <spdlog/details/null_mutex.h>
#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/basic_file_sink.h>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <vector>

namespace {

constexpr int kLinesPerIteration = 100'000;

// A sink that lays every line out and throws it away.
class FormattingNullSink final : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
protected:
    void sink_it_(const spdlog::details::log_msg& message) override
    {
        spdlog::memory_buf_t line;
        formatter_->format(message, line);
        benchmark::DoNotOptimize(line.data());
    }
    void flush_() override {}
};

// The same fields as our line, in spdlog's pattern language.
std::unique_ptr<spdlog::formatter> spdlogPatternFormatter()
{
    const std::string pattern = "%Y-%m-%d %H:%M:%S:%e " + QCoreApplication::applicationName().toStdString() + '['
        + std::to_string(::getpid()) + ":%t] [%l] %!:%# %v";
    return std::make_unique<spdlog::pattern_formatter>(pattern);
}

// Lines one millisecond apart, as a busy client writes them.
std::vector<spdlog::details::log_msg> sampleMessages()
{
    static const std::string text =
        "GET 'https://forum.example.edu/api/posts?page=3': request finished with status 200 in 41 ms";
    std::vector<spdlog::details::log_msg> messages;
    const auto start = spdlog::log_clock::now();
    const spdlog::level::level_enum levels[] = {spdlog::level::info, spdlog::level::debug, spdlog::level::err,
                                                spdlog::level::warn};
    for (int i = 0; i < 1000; ++i) {
        messages.emplace_back(start + std::chrono::milliseconds(i), spdlog::source_loc{"PostService.cpp", 97 + i % 50, "loadPosts"},
                              "", levels[i % 4], text);
    }
    return messages;
}

void writeLines(spdlog::sinks::sink& sink, const std::vector<spdlog::details::log_msg>& messages)
{
    for (int i = 0; i < kLinesPerIteration; ++i)
        sink.log(messages[std::size_t(i) % messages.size()]);
}

void BM_OurFormatterToNullSink(benchmark::State& state)
{
    FormattingNullSink sink;
    sink.set_formatter(std::make_unique<ZEBCustomLogFormatter>());
    const auto messages = sampleMessages();
    for (auto _ : state)
        writeLines(sink, messages);
    state.SetItemsProcessed(state.iterations() * kLinesPerIteration);
}
BENCHMARK(BM_OurFormatterToNullSink);

void BM_SpdlogPatternFormatterToNullSink(benchmark::State& state)
{
    FormattingNullSink sink;
    sink.set_formatter(spdlogPatternFormatter());
    const auto messages = sampleMessages();
    for (auto _ : state)
        writeLines(sink, messages);
    state.SetItemsProcessed(state.iterations() * kLinesPerIteration);
}
BENCHMARK(BM_SpdlogPatternFormatterToNullSink);

// Our sink writes every line through at once and rolls at 1 MiB, keeping five files.
void BM_OurRollingFileSink(benchmark::State& state)
{
    QTemporaryDir folder;
    auto manager = std::make_shared<LogFileManager>(folder.path(), QStringLiteral("bench"));
    RollingFileSink sink(manager);
    sink.set_formatter(std::make_unique<ZEBCustomLogFormatter>());
    const auto messages = sampleMessages();
    for (auto _ : state)
        writeLines(sink, messages);
    state.SetItemsProcessed(state.iterations() * kLinesPerIteration);
}
BENCHMARK(BM_OurRollingFileSink);

// spdlog's basic file sink, buffered (flushed when the sink is flushed) or flushed per line.
void runBasicFileSink(benchmark::State& state, bool flushEachLine)
{
    QTemporaryDir folder;
    spdlog::sinks::basic_file_sink_mt sink(QDir(folder.path()).filePath(QStringLiteral("bench.log")).toStdString(), true);
    sink.set_formatter(std::make_unique<ZEBCustomLogFormatter>());
    const auto messages = sampleMessages();
    for (auto _ : state) {
        for (int i = 0; i < kLinesPerIteration; ++i) {
            sink.log(messages[std::size_t(i) % messages.size()]);
            if (flushEachLine)
                sink.flush();
        }
        sink.flush();
    }
    state.SetItemsProcessed(state.iterations() * kLinesPerIteration);
}

void BM_SpdlogBasicFileSinkBuffered(benchmark::State& state)
{
    runBasicFileSink(state, false);
}
BENCHMARK(BM_SpdlogBasicFileSinkBuffered);

void BM_SpdlogBasicFileSinkFlushedPerLine(benchmark::State& state)
{
    runBasicFileSink(state, true);
}
BENCHMARK(BM_SpdlogBasicFileSinkFlushedPerLine);

// A 5 MB log file of formatted lines, made once.
QString fiveMegabyteLog(const QTemporaryDir& folder)
{
    const QString path = QDir(folder.path()).filePath(QStringLiteral("five.log"));
    if (QFile::exists(path))
        return path;
    ZEBCustomLogFormatter formatter;
    const auto messages = sampleMessages();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    qint64 written = 0;
    for (std::size_t i = 0; written < 5 * 1024 * 1024; ++i) {
        spdlog::memory_buf_t line;
        formatter.format(messages[i % messages.size()], line);
        written += file.write(line.data(), qint64(line.size()));
    }
    return path;
}

QTemporaryDir& gzipFolder()
{
    static QTemporaryDir folder;
    return folder;
}

void BM_OurGzipOfFiveMegabyteLog(benchmark::State& state)
{
    const QString input = fiveMegabyteLog(gzipFolder());
    const QString output = QDir(gzipFolder().path()).filePath(QStringLiteral("ours.gz"));
    for (auto _ : state) {
        if (!zeb::detail::gzipLogFile(input, output, QByteArrayLiteral("UncaughtExceptionHandler")).ok)
            state.SkipWithError("compression failed");
    }
    state.SetBytesProcessed(state.iterations() * QFile(input).size());
    state.counters["archive bytes"] = double(QFile(output).size());
}
BENCHMARK(BM_OurGzipOfFiveMegabyteLog);

void BM_GzipToolLevel6OfFiveMegabyteLog(benchmark::State& state)
{
    const QString input = fiveMegabyteLog(gzipFolder());
    const QString output = QDir(gzipFolder().path()).filePath(QStringLiteral("tool.gz"));
    for (auto _ : state) {
        QProcess gzip;
        gzip.setStandardOutputFile(output);
        gzip.start(QStringLiteral("gzip"), {QStringLiteral("-6"), QStringLiteral("-c"), input});
        if (!gzip.waitForFinished(60000) || gzip.exitCode() != 0)
            state.SkipWithError("gzip failed");
    }
    state.SetBytesProcessed(state.iterations() * QFile(input).size());
    state.counters["archive bytes"] = double(QFile(output).size());
}
BENCHMARK(BM_GzipToolLevel6OfFiveMegabyteLog);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return benchsupport::runWithRatios(
        argc, argv,
        {{"100k lines: our formatter vs spdlog pattern formatter (null sinks)", "BM_OurFormatterToNullSink",
          "BM_SpdlogPatternFormatterToNullSink"},
         {"100k lines: our rolling sink vs spdlog basic file sink, flushed per line", "BM_OurRollingFileSink",
          "BM_SpdlogBasicFileSinkFlushedPerLine"},
         {"100k lines: our rolling sink vs spdlog basic file sink, buffered", "BM_OurRollingFileSink",
          "BM_SpdlogBasicFileSinkBuffered"},
         {"5 MB log: our gzip vs gzip -6", "BM_OurGzipOfFiveMegabyteLog", "BM_GzipToolLevel6OfFiveMegabyteLog"}});
}
