#pragma once

#include "foundation_sdk/log/ZEBLogConfigure.h"
#include "foundation_sdk/package/ZEBPackage.h"

#include "platform/Log.h"

#include <QString>

#include <memory>
#include <vector>

namespace spdlog::sinks {
class sink;
}

// The log package: sets up the logging of the whole process once, on whatever thread logs
// first. Three loggers, each with a formatter of its own laying lines out alike
// (ZEBCustomLogFormatter): the system log, the console (coloured on a terminal), and rolling
// files in logsDirectory() whose finished files are gzipped (ZEBCompressingLogFileManager).
// Set the sandbox's root before the first log statement.
//
// The platform's logging facade feeds them: every LOG_* statement of the process reaches the
// three loggers, redacted. The set-up takes the facade's sinks present at the time (its default
// console) away, so add further sinks (the debug overlay, a test's recorder) after init().
class ZEBLog final : public ZEBPackage {
public:
    // Runs the set-up the first time it is called in the process; later calls return at once.
    // Any thread.
    static void init();

    // The package's configuration.
    std::shared_ptr<ZEBLogConfigure> configure() { return getPackage<ZEBLogConfigure>(); }

    // The loggers set up (system log, console, files); empty before init().
    static std::vector<std::shared_ptr<spdlog::sinks::sink>> loggers();

    // The folder of the rolling log files: "Logs" in the sandbox's caches.
    static QString logsDirectory();

private:
    static void initZEBLog();
};

// The SDK's log statements: the set-up first, then the platform's facade.
#define ZEB_LOG_AT(lvl, ...)                                                                       \
    do {                                                                                           \
        ::ZEBLog::init();                                                                          \
        TV_LOG_AT(lvl, __VA_ARGS__);                                                               \
    } while (false)

#define ZEB_LOG_ERROR(...) ZEB_LOG_AT(::platform::log::Level::Error, __VA_ARGS__)
#define ZEB_LOG_WARN(...) ZEB_LOG_AT(::platform::log::Level::Warn, __VA_ARGS__)
#define ZEB_LOG_INFO(...) ZEB_LOG_AT(::platform::log::Level::Info, __VA_ARGS__)
#define ZEB_LOG_DEBUG(...) ZEB_LOG_AT(::platform::log::Level::Debug, __VA_ARGS__)
#define ZEB_LOG_VERBOSE(...) ZEB_LOG_AT(::platform::log::Level::Verbose, __VA_ARGS__)
