#include "platform/SpdlogSink.h"

#include <spdlog/details/log_msg.h>
#include <spdlog/sinks/sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <chrono>

namespace platform::log {

namespace {

spdlog::level::level_enum spdlogLevel(Level level)
{
    switch (level) {
    case Level::Error:
        return spdlog::level::err;
    case Level::Warn:
        return spdlog::level::warn;
    case Level::Info:
        return spdlog::level::info;
    case Level::Debug:
        return spdlog::level::debug;
    case Level::Verbose:
        break;
    }
    return spdlog::level::trace;
}

} // namespace

SpdlogSink::SpdlogSink(std::shared_ptr<spdlog::sinks::sink> sink)
    : m_sink(std::move(sink))
{
}

std::shared_ptr<SpdlogSink> SpdlogSink::console()
{
    auto sink = std::make_shared<spdlog::sinks::stderr_sink_mt>();
    sink->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %s:%# %v");
    return std::make_shared<SpdlogSink>(std::move(sink));
}

void SpdlogSink::write(const Record& record)
{
    const QByteArray text = record.message.toUtf8();
    const auto time = spdlog::log_clock::time_point(std::chrono::milliseconds(record.time.toMSecsSinceEpoch()));
    const spdlog::details::log_msg message(
        std::chrono::time_point_cast<spdlog::log_clock::duration>(time),
        spdlog::source_loc{record.file, record.line, record.function}, spdlog::string_view_t(),
        spdlogLevel(record.level), spdlog::string_view_t(text.constData(), size_t(text.size())));
    m_sink->log(message);
}

} // namespace platform::log
