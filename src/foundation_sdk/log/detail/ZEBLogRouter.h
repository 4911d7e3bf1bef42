#pragma once

#include "platform/Log.h"

#include <memory>
#include <vector>

namespace spdlog::sinks {
class sink;
}

namespace zeb::detail {

// Hands every record of the platform's logging to the log package's loggers, as one spdlog
// message: its level, time, source (file, function, line), the writing thread and its text.
class ZEBLogRouter final : public platform::log::Sink {
public:
    explicit ZEBLogRouter(std::vector<std::shared_ptr<spdlog::sinks::sink>> loggers);

    void write(const platform::log::Record& record) override;

    const std::vector<std::shared_ptr<spdlog::sinks::sink>>& loggers() const { return m_loggers; }

private:
    const std::vector<std::shared_ptr<spdlog::sinks::sink>> m_loggers;
};

} // namespace zeb::detail
