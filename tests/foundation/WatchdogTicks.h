#pragma once

#include "platform/VirtualClock.h"

#include "testsupport/Wait.h"

#include <chrono>
#include <functional>

namespace foundationtest {

// A request's watchdog lets go of it at its first tick on the shared clock after the request
// ended: moves the virtual clock a whole tick at a time, up to three, until the condition holds.
inline bool holdsWithinWatchdogTicks(platform::VirtualClock& clock, const std::function<bool()>& condition)
{
    using namespace std::chrono_literals;
    for (int ticks = 0; ticks < 3 && !condition(); ++ticks) {
        clock.advance(1s);
        if (testsupport::waitUntil(condition, 2s))
            return true;
    }
    return condition();
}

} // namespace foundationtest
