#pragma once

#include <spdlog/formatter.h>

#include <ctime>
#include <string>

// Lays out every line of the process's logs:
//
//   2015-06-01 09:30:15:123 tovane[4242:4243] [ERROR] loadPosts:97 the message
//
// time stamp (local time, "yyyy-MM-dd HH:mm:ss:SSS"), process name, process id, thread id
// (the kernel's, as tools such as top and gdb show it), level, function, line, text.
//
// Not thread-safe: each logger has a formatter of its own and calls it under its own lock.
class ZEBCustomLogFormatter final : public spdlog::formatter {
public:
    ZEBCustomLogFormatter();

    void format(const spdlog::details::log_msg& message, spdlog::memory_buf_t& line) override;
    std::unique_ptr<spdlog::formatter> clone() const override;

    // The line as text; format() is the allocation-free form the sinks use.
    std::string formatLogMessage(const spdlog::details::log_msg& message);

    // How many loggers the formatter is attached to.
    void didAddToLogger() { ++m_loggerCount; }
    void willRemoveFromLogger() { --m_loggerCount; }
    int loggerCount() const { return m_loggerCount; }

    static const char* levelText(spdlog::level::level_enum level);

private:
    // "yyyy-MM-dd HH:mm:ss:" of the second last formatted, reused within that second.
    void updateDateCache(std::time_t second);

    std::string m_processPrefix; // " name[pid:"
    std::time_t m_cachedSecond = -1;
    char m_cachedDate[32] = {};
    std::size_t m_cachedDateLength = 0;
    int m_loggerCount = 0;
};
