#pragma once

#include "platform/Format.h"

#include <QDateTime>
#include <QString>

#include <memory>

namespace platform::log {

// Levels, most severe first. A level lets through itself and everything more severe.
enum class Level { Error = 0, Warn = 1, Info = 2, Debug = 3, Verbose = 4 };

struct Record {
    Level level = Level::Info;
    QDateTime time;
    const char* file = "";
    const char* function = "";
    int line = 0;
    Qt::HANDLE thread = nullptr;
    QString message; // already redacted
};

// Where log records go (console, files, the debug overlay, a recorder in tests). Sinks are
// called on the logging thread and must be thread-safe; no platform lock is held then, so a
// sink may read the user defaults, the sandbox or the bundle. SpdlogSink (platform/SpdlogSink.h)
// hands records to any spdlog sink.
class Sink {
public:
    virtual ~Sink() = default;
    virtual void write(const Record& record) = 0;
};

// The sinks in use; by default one console sink, spdlog's, writing to stderr. Thread-safe.
void addSink(std::shared_ptr<Sink> sink);
void removeSink(const std::shared_ptr<Sink>& sink);
void removeAllSinks();

// The most verbose level that is written; Info by default.
void setLevel(Level level);
Level level();
bool isEnabled(Level level);

// Passes the message through redaction, then to every sink.
void write(Level level, const char* file, const char* function, int line, const QString& message);

// Replaces the values of cookies, session ids, passwords, tickets, keys, tokens and secret
// headers with "***", wherever they appear in a line: header dumps ("Cookie: ..."), JSON (also
// escaped inside a JSON string), descriptions ("password = x;"), form bodies, cookie pairs and
// URL queries (also percent-encoded). The line keeps its shape; quotes around a value stay.
// A secret named by nothing ("sid expired %@") is the caller's to leave out.
QString redact(const QString& line);

QString levelName(Level level);

} // namespace platform::log

// Logging with the platform's format texts (UTF-8 "..." or u"..."):
// LOG_INFO("user %lld logged in from %@", uid, host). The arguments are not evaluated when the
// level is off.
#define TV_LOG_AT(lvl, ...)                                                                        \
    do {                                                                                           \
        if (::platform::log::isEnabled(lvl))                                                       \
            ::platform::log::write(lvl, __FILE__, __func__, __LINE__, ::platform::format(__VA_ARGS__)); \
    } while (false)

#define LOG_ERROR(...) TV_LOG_AT(::platform::log::Level::Error, __VA_ARGS__)
#define LOG_WARN(...) TV_LOG_AT(::platform::log::Level::Warn, __VA_ARGS__)
#define LOG_INFO(...) TV_LOG_AT(::platform::log::Level::Info, __VA_ARGS__)
#define LOG_DEBUG(...) TV_LOG_AT(::platform::log::Level::Debug, __VA_ARGS__)
#define LOG_VERBOSE(...) TV_LOG_AT(::platform::log::Level::Verbose, __VA_ARGS__)
