#pragma once

#include <QString>

#include <memory>

namespace spdlog::sinks {
class sink;
}

namespace zeb::detail {

// A sink writing to the system log (syslog(3), which journald also collects) under the given
// name, each line laid out by the sink's formatter.
std::shared_ptr<spdlog::sinks::sink> makeSystemLogSink(const QString& ident);

} // namespace zeb::detail
