#pragma once

#include "platform/DispatchQueue.h"

#include <QDateTime>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

// The one source of time of the process: the current time, and the scheduler of every timer,
// delayed block and animation. The application runs on the real clock; tests install a
// VirtualClock and move time with advance() instead of sleeping.
class Clock {
public:
    using TimerId = std::uint64_t;
    using Block = std::function<void()>;

    virtual ~Clock() = default;

    // The process's clock. Install a replacement before anything schedules on it.
    static Clock& shared();
    static void setShared(std::shared_ptr<Clock> clock);
    // The same clock, held: for a call from another thread, which must not find the clock gone
    // when a test installs the next one midway.
    static std::shared_ptr<Clock> sharedPtr();

    // Wall-clock time.
    virtual QDateTime now() const = 0;
    // The same instant as now(), as milliseconds since 1970 UTC. A clock overrides it when it can
    // answer without local time: a local QDateTime converts back through the time zone.
    virtual qint64 nowMSecsSinceEpoch() const { return now().toMSecsSinceEpoch(); }

    // Time that only goes forward, for intervals and time-outs.
    virtual std::chrono::milliseconds monotonic() const = 0;

    // Queues the block on the queue once the delay has passed. A delay of 0 still queues it.
    // Blocks scheduled from one thread for one serial queue run in the order their delays end.
    virtual TimerId schedule(DispatchQueuePtr queue, std::chrono::milliseconds delay, Block block) = 0;

    // After this returns the block will not start (a block already running goes on). Unknown
    // or finished ids are ignored.
    virtual void cancel(TimerId id) = 0;
};

// The real clock: the system's time. A block for the scheduling thread's own queue is timed on
// that thread; any other on a timer thread of the clock's own.
std::shared_ptr<Clock> makeRealClock();

// Moves what the real clocks of the process read as the time: from this call on they tell it
// from `now`, at the real pace; their timers and monotonic time are untouched. A test process
// runs on a date of its own choosing with it, its timers keeping real time; the application
// never calls it.
void setRealClockTime(const QDateTime& now);
// What the real clocks of the process read now.
QDateTime realClockTime();

} // namespace platform
