// Kept out of unity builds: <syslog.h> defines LOG_ERR, LOG_INFO, LOG_DEBUG, which clash with
// the platform's logging macros.
#include "foundation_sdk/log/detail/SystemLogSink.h"

#include <spdlog/sinks/syslog_sink.h>

namespace zeb::detail {

std::shared_ptr<spdlog::sinks::sink> makeSystemLogSink(const QString& ident)
{
    // The sink keeps the ident it hands to openlog(3).
    return std::make_shared<spdlog::sinks::syslog_sink_mt>(ident.toStdString(), LOG_PID, LOG_USER, true);
}

} // namespace zeb::detail
