#include "platform/SoftAssert.h"

#include "platform/Log.h"

#include <atomic>
#include <cstdlib>

namespace platform {

namespace {
#ifdef NDEBUG
std::atomic<bool> g_stops{false};
#else
std::atomic<bool> g_stops{true};
#endif
} // namespace

bool softAssertFailed(const char* condition, const char* file, const char* function, int line)
{
    log::write(log::Level::Error, file, function, line,
               QStringLiteral("assertion failed: %1").arg(QString::fromUtf8(condition)));
    if (g_stops.load())
        std::abort();
    return false;
}

void setSoftAssertStops(bool stops)
{
    g_stops = stops;
}

} // namespace platform
