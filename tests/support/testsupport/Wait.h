#pragma once

#include <chrono>
#include <functional>

namespace testsupport {

// Turns the calling thread's event loop until the condition holds or the time-out passes;
// answers whether it held. Never sleeps blindly: events are processed as they come.
bool waitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Turns the event loop for the given time (for "nothing happens" checks).
void spinFor(std::chrono::milliseconds duration);

} // namespace testsupport
