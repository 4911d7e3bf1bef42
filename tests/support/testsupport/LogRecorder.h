#pragma once

#include "platform/Log.h"

#include <QStringList>

#include <memory>
#include <mutex>
#include <vector>

namespace testsupport {

// Records every log line written while it lives (after redaction, as the sinks see them), at
// every level, and puts the log level back afterwards.
class LogRecorder {
public:
    LogRecorder();
    ~LogRecorder();
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    std::vector<platform::log::Record> records() const;
    QStringList messages() const;
    // Whether some line contains the text.
    bool contains(const QString& text) const;
    bool contains(platform::log::Level level, const QString& text) const;

private:
    class Sink;
    std::shared_ptr<Sink> m_sink;
    platform::log::Level m_previousLevel;
};

} // namespace testsupport
