#include "foundation_sdk/log/ZEBCustomLogFormatter.h"

#include "foundation_sdk/log/detail/ProcessName.h"

#include <spdlog/details/log_msg.h>

#include <unistd.h>

#include <chrono>

ZEBCustomLogFormatter::ZEBCustomLogFormatter()
    : m_processPrefix(fmt::format(" {}[{}:", zeb::detail::processName().toStdString(), ::getpid()))
{
}

const char* ZEBCustomLogFormatter::levelText(spdlog::level::level_enum level)
{
    switch (level) {
    case spdlog::level::critical:
    case spdlog::level::err:
        return "ERROR";
    case spdlog::level::warn:
        return "WARN";
    case spdlog::level::info:
        return "INFO";
    case spdlog::level::debug:
        return "DEBUG";
    default:
        return "VERBOSE";
    }
}

void ZEBCustomLogFormatter::updateDateCache(std::time_t second)
{
    std::tm local{};
    ::localtime_r(&second, &local);
    const auto end = fmt::format_to_n(m_cachedDate, sizeof m_cachedDate, "{:04}-{:02}-{:02} {:02}:{:02}:{:02}:",
                                      local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                      local.tm_min, local.tm_sec);
    m_cachedDateLength = std::min(end.size, sizeof m_cachedDate);
    m_cachedSecond = second;
}

void ZEBCustomLogFormatter::format(const spdlog::details::log_msg& message, spdlog::memory_buf_t& line)
{
    using namespace std::chrono;
    const auto sinceEpoch = message.time.time_since_epoch();
    const auto second = duration_cast<seconds>(sinceEpoch);
    if (second.count() != m_cachedSecond)
        updateDateCache(static_cast<std::time_t>(second.count()));
    const auto millis = static_cast<unsigned>(duration_cast<milliseconds>(sinceEpoch - second).count());

    const std::size_t start = line.size();
    line.append(m_cachedDate, m_cachedDate + m_cachedDateLength);
    const char digits[3] = {char('0' + millis / 100), char('0' + millis / 10 % 10), char('0' + millis % 10)};
    line.append(digits, digits + 3);
    line.append(m_processPrefix.data(), m_processPrefix.data() + m_processPrefix.size());
    const fmt::format_int thread(message.thread_id);
    line.append(thread.data(), thread.data() + thread.size());
    const std::string_view levelOpen = "] [";
    line.append(levelOpen.data(), levelOpen.data() + levelOpen.size());
    const std::string_view level = levelText(message.level);
    line.append(level.data(), level.data() + level.size());
    line.push_back(']');
    line.push_back(' ');
    if (message.source.funcname) {
        const std::string_view function = message.source.funcname;
        line.append(function.data(), function.data() + function.size());
    }
    line.push_back(':');
    const fmt::format_int number(message.source.line);
    line.append(number.data(), number.data() + number.size());
    line.push_back(' ');
    line.append(message.payload.data(), message.payload.data() + message.payload.size());
    // A colour console paints the whole line but the line break.
    message.color_range_start = 0;
    message.color_range_end = line.size() - start;
    line.push_back('\n');
}

std::string ZEBCustomLogFormatter::formatLogMessage(const spdlog::details::log_msg& message)
{
    spdlog::memory_buf_t line;
    format(message, line);
    return fmt::to_string(line);
}

std::unique_ptr<spdlog::formatter> ZEBCustomLogFormatter::clone() const
{
    return std::make_unique<ZEBCustomLogFormatter>();
}
