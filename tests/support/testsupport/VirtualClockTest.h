#pragma once

#include "platform/VirtualClock.h"

#include <gtest/gtest.h>

#include <memory>

namespace testsupport {

// A fixture that installs a virtual clock as the process's clock for one test, so timers,
// delayed blocks and animations move only with clock->advance().
class VirtualClockTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Clock::setShared(clock); }
    void TearDown() override { platform::Clock::setShared(nullptr); }

    std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>();
};

} // namespace testsupport
