#include "platform/Log.h"

#include "platform/SpdlogSink.h"

#include <QThread>

#include <atomic>
#include <mutex>
#include <vector>

namespace platform::log {

namespace {

struct SinkRegistry {
    std::mutex mutex;
    std::vector<std::shared_ptr<Sink>> sinks{SpdlogSink::console()}; // guarded by mutex
};

SinkRegistry& sinkRegistry()
{
    static auto* registry = new SinkRegistry; // outlives every static that may log while exiting
    return *registry;
}

std::atomic<int> g_logLevel{static_cast<int>(Level::Info)};

} // namespace

QString levelName(Level level)
{
    switch (level) {
    case Level::Error:
        return QStringLiteral("ERROR");
    case Level::Warn:
        return QStringLiteral("WARN");
    case Level::Info:
        return QStringLiteral("INFO");
    case Level::Debug:
        return QStringLiteral("DEBUG");
    case Level::Verbose:
        break;
    }
    return QStringLiteral("VERBOSE");
}

void addSink(std::shared_ptr<Sink> sink)
{
    std::lock_guard lock(sinkRegistry().mutex);
    sinkRegistry().sinks.push_back(std::move(sink));
}

void removeSink(const std::shared_ptr<Sink>& sink)
{
    std::lock_guard lock(sinkRegistry().mutex);
    std::erase(sinkRegistry().sinks, sink);
}

void removeAllSinks()
{
    std::lock_guard lock(sinkRegistry().mutex);
    sinkRegistry().sinks.clear();
}

void setLevel(Level level)
{
    g_logLevel = static_cast<int>(level);
}

Level level()
{
    return static_cast<Level>(g_logLevel.load());
}

bool isEnabled(Level level)
{
    return static_cast<int>(level) <= g_logLevel.load(std::memory_order_relaxed);
}

void write(Level level, const char* file, const char* function, int line, const QString& message)
{
    if (!isEnabled(level))
        return;
    Record record;
    record.level = level;
    record.time = QDateTime::currentDateTime();
    record.file = file;
    record.function = function;
    record.line = line;
    record.thread = QThread::currentThreadId();
    record.message = redact(message);
    std::vector<std::shared_ptr<Sink>> sinks;
    {
        std::lock_guard lock(sinkRegistry().mutex);
        sinks = sinkRegistry().sinks;
    }
    for (const auto& sink : sinks)
        sink->write(record);
}

} // namespace platform::log
