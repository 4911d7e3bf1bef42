#pragma once

#include "platform/Timer.h"

#include <functional>
#include <memory>

// Holds the block a timer calls.
struct ZEBTimerBlockHandler {
    std::function<void()> block;

    void zeb_handleBlockWithTimer() const;
};

// A timer that calls a block. It fires on the queue of the thread that scheduled it (the main
// queue for a thread of no queue) through the shared clock, and keeps its block until it is
// invalidated. Destroying it invalidates it, so a block never runs into a gone holder.
class ZEBBlockTimer {
public:
    ZEBBlockTimer(double interval, std::function<void()> block, bool repeats);

    // Starts the timer on the calling thread's queue; the first firing comes after the interval.
    void schedule();
    void invalidate();
    bool isValid() const { return m_handler != nullptr; }

    double timeInterval() const { return m_interval; }
    bool repeats() const { return m_repeats; }

private:
    double m_interval; // seconds
    bool m_repeats;
    std::shared_ptr<ZEBTimerBlockHandler> m_handler; // shared with the armed timer's block
    platform::Timer m_timer;
};

// A timer scheduled on the calling thread's queue.
std::unique_ptr<ZEBBlockTimer> zeb_scheduledTimerWithTimeInterval(double interval, std::function<void()> block,
                                                                  bool repeats);
// The same timer, not scheduled yet.
std::unique_ptr<ZEBBlockTimer> zeb_timerWithTimeInterval(double interval, std::function<void()> block, bool repeats);
