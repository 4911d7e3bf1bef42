#pragma once

#include "foundation/dispatch/CountedDispatch.h"

#include "platform/VirtualClock.h"

#include "testsupport/Wait.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <chrono>

namespace sns_test {

// Runs the screens' queued work and moves the clock 600 ms past their animations and delays. A
// reload lays its rows out on the next turn of the loop, and each row then asks for its follow
// state on a background queue: work is done only when a turn leaves none pending.
inline void settleScreens(platform::VirtualClock& clock)
{
    do {
        EXPECT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }));
        QCoreApplication::processEvents();
    } while (pendingDispatchCount() != 0);
    const std::chrono::milliseconds step(16);
    for (std::chrono::milliseconds done(0); done < std::chrono::milliseconds(600); done += step)
        clock.advance(step);
    QCoreApplication::processEvents();
}

} // namespace sns_test
