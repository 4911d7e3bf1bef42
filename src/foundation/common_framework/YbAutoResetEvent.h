#pragma once

#include <condition_variable>
#include <mutex>

// A one-shot signal between threads. A setEvent() is remembered until the next waitEvent(),
// which consumes it; several setEvent() calls without a wait in between count as one. Meant
// for one waiter at a time: with two, one setEvent() wakes one of them.
class YbAutoResetEvent {
public:
    YbAutoResetEvent() = default;
    YbAutoResetEvent(const YbAutoResetEvent&) = delete;
    YbAutoResetEvent& operator=(const YbAutoResetEvent&) = delete;

    // Blocks until the event is signalled, then clears it.
    void waitEvent();
    // Signals the event and wakes one waiting thread.
    void setEvent();

private:
    std::mutex m_mutex;
    std::condition_variable m_condition;
    bool m_signalled = false; // guarded by m_mutex
};
