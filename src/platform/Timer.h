#pragma once

#include "platform/Clock.h"

#include <chrono>
#include <functional>
#include <memory>

namespace platform {

// A one-shot or repeating timer on the shared clock that fires on a given queue. Stopping it,
// or destroying it, guarantees the block will not start afterwards. A repeating timer measures
// each interval from the previous firing, as the platform's run-loop timers do.
class Timer {
public:
    Timer() = default;
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Starts (or restarts) the timer; the first firing comes after `interval`.
    void start(DispatchQueuePtr queue, std::chrono::milliseconds interval, bool repeats,
               std::function<void()> block);
    // The same with a first firing after `firstDelay` (0 fires on the next turn of the queue).
    void start(DispatchQueuePtr queue, std::chrono::milliseconds firstDelay,
               std::chrono::milliseconds interval, bool repeats, std::function<void()> block);

    void stop();
    bool isActive() const;

private:
    struct State;
    static void arm(const std::shared_ptr<State>& state, std::chrono::milliseconds delay);

    std::shared_ptr<State> m_state;
};

} // namespace platform
