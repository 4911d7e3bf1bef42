#include "platform/detail/DesktopAnalytics.h"

#include "platform/Log.h"

namespace platform::detail {

void DesktopAnalytics::event(const QString& name)
{
    LOG_INFO("analytics: event \"%@\"", name);
}

void DesktopAnalytics::reportError(const QString& identifier, const QString& message, const QString& reason)
{
    LOG_WARN("analytics: error \"%@\": %@ (%@)", identifier, message, reason);
}

} // namespace platform::detail
