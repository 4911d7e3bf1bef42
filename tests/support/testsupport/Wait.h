#pragma once

#include <chrono>
#include <functional>

namespace testsupport {

// Turns the calling thread's event loop until the condition holds or the time-out passes;
// answers whether it held. A condition already true returns at once. In between the thread
// blocks until an event arrives or a 2 ms tick passes (so a change another thread makes without
// posting an event is still seen), and after each wake-up runs what is already pending for up to
// 5 ms before looking at the condition, so the caller does not read state whose follow-up events
// (a layout, a repaint) are still queued. A waiting test takes no core from the work it waits for.
bool waitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Turns the event loop until the condition holds or the time-out passes, moving a virtual clock
// (through `advance`) along with real time and never ahead of it: delayed work still runs, yet a
// request time-out on that clock cannot fire before a backend answering in real time has replied.
// The clock moves in steps of at most 16 ms, and only while the condition does not hold yet.
bool waitAdvancing(const std::function<void(std::chrono::milliseconds)>& advance,
                   const std::function<bool()>& condition,
                   std::chrono::milliseconds timeout = std::chrono::seconds(60));

// Turns the event loop for the given time (for "nothing happens" checks), blocking between events.
void spinFor(std::chrono::milliseconds duration);

} // namespace testsupport
