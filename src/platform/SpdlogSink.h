#pragma once

#include "platform/Log.h"

#include <memory>

namespace spdlog::sinks {
class sink;
}

namespace platform::log {

// Hands our records to a spdlog sink, so spdlog's console, file and system-log sinks serve as
// ours. The spdlog sink's own pattern lays out the line; file, function and line travel as its
// source location, the level as the nearest spdlog level (verbose is spdlog's trace).
class SpdlogSink final : public Sink {
public:
    explicit SpdlogSink(std::shared_ptr<spdlog::sinks::sink> sink);

    // The default console sink: stderr, one line per record, flushed as written.
    static std::shared_ptr<SpdlogSink> console();

    void write(const Record& record) override;

    const std::shared_ptr<spdlog::sinks::sink>& sink() const { return m_sink; }

private:
    std::shared_ptr<spdlog::sinks::sink> m_sink;
};

} // namespace platform::log
