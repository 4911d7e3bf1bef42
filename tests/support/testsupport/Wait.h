#pragma once

#include <chrono>
#include <functional>

namespace testsupport {

// Turns the calling thread's event loop until the condition holds or the time-out passes;
// answers whether it held. Never sleeps blindly: events are processed as they come.
bool waitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Turns the event loop until the condition holds or the time-out passes, moving a virtual clock
// (through `advance`) along with real time and never ahead of it: delayed work still runs, yet a
// request time-out on that clock cannot fire before a backend answering in real time has replied.
bool waitAdvancing(const std::function<void(std::chrono::milliseconds)>& advance,
                   const std::function<bool()>& condition,
                   std::chrono::milliseconds timeout = std::chrono::seconds(60));

// Turns the event loop for the given time (for "nothing happens" checks).
void spinFor(std::chrono::milliseconds duration);

} // namespace testsupport
