#include "foundation_sdk/log/detail/ZEBLogRouter.h"

#include <spdlog/details/log_msg.h>
#include <spdlog/sinks/sink.h>

#include <chrono>

namespace zeb::detail {

namespace {

spdlog::level::level_enum toSpdlogLevel(platform::log::Level level)
{
    using platform::log::Level;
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

ZEBLogRouter::ZEBLogRouter(std::vector<std::shared_ptr<spdlog::sinks::sink>> loggers)
    : m_loggers(std::move(loggers))
{
}

void ZEBLogRouter::write(const platform::log::Record& record)
{
    const QByteArray text = record.message.toUtf8();
    const auto time = spdlog::log_clock::time_point(
        std::chrono::duration_cast<spdlog::log_clock::duration>(std::chrono::milliseconds(record.time.toMSecsSinceEpoch())));
    // The message takes the calling thread's id, which is the record's: sinks run on it.
    const spdlog::details::log_msg message(time, spdlog::source_loc{record.file, record.line, record.function},
                                           spdlog::string_view_t(), toSpdlogLevel(record.level),
                                           spdlog::string_view_t(text.constData(), std::size_t(text.size())));
    for (const auto& logger : m_loggers)
        logger->log(message);
}

} // namespace zeb::detail
