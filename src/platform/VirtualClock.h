#pragma once

#include "platform/Clock.h"

#include <map>
#include <mutex>
#include <utility>

namespace platform {

// A clock that moves only when told to. advance(d) moves the time forward step by step to each
// block that falls due, runs that block on its queue, waits until it ran, and returns once
// everything due by the new time has run (including blocks scheduled meanwhile). Without
// advance() it is a frozen clock.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(QDateTime start = QDateTime(QDate(2026, 1, 5), QTime(9, 0), Qt::UTC));

    QDateTime now() const override;
    std::chrono::milliseconds monotonic() const override;
    TimerId schedule(DispatchQueuePtr queue, std::chrono::milliseconds delay, Block block) override;
    void cancel(TimerId id) override;

    void advance(std::chrono::milliseconds delta);

    // Moves the wall clock (not the monotonic time) without running anything: for tests of a
    // changed day or a clock set back.
    void setWallTime(const QDateTime& time);

    // Number of blocks waiting for their time.
    size_t pendingCount() const;
    // Whether a block waits to run within `fromNow` of the current time: lets a test see that a
    // timer another thread is about to schedule has been scheduled before it advances past it.
    bool hasPendingWithin(std::chrono::milliseconds fromNow) const;

private:
    struct Entry {
        TimerId id;
        DispatchQueuePtr queue;
        Block block;
    };
    using Key = std::pair<qint64, TimerId>; // due time in monotonic ms, then order of scheduling

    static void runOnQueueAndWait(const DispatchQueuePtr& queue, const Block& block);

    mutable std::mutex m_mutex;
    qint64 m_monotonicMs = 0;   // guarded by m_mutex
    qint64 m_wallOffsetMs;      // wall time at monotonic 0; guarded by m_mutex
    TimerId m_nextId = 0;       // guarded by m_mutex
    std::map<Key, Entry> m_pending; // guarded by m_mutex
};

} // namespace platform
