#include "platform/Timer.h"

#include <mutex>

namespace platform {

struct Timer::State {
    std::mutex mutex;
    bool active = true;               // guarded by mutex
    Clock::TimerId pending = 0;       // guarded by mutex
    std::weak_ptr<Clock> clock;       // guarded by mutex; the one `pending` lives on
    DispatchQueuePtr queue;
    std::chrono::milliseconds interval{0};
    bool repeats = false;
    std::function<void()> block;
};

Timer::~Timer()
{
    stop();
}

void Timer::start(DispatchQueuePtr queue, std::chrono::milliseconds interval, bool repeats,
                  std::function<void()> block)
{
    start(std::move(queue), interval, interval, repeats, std::move(block));
}

void Timer::start(DispatchQueuePtr queue, std::chrono::milliseconds firstDelay,
                  std::chrono::milliseconds interval, bool repeats, std::function<void()> block)
{
    stop();
    m_state = std::make_shared<State>();
    m_state->queue = std::move(queue);
    m_state->interval = interval;
    m_state->repeats = repeats;
    m_state->block = std::move(block);
    arm(m_state, firstDelay);
}

void Timer::arm(const std::shared_ptr<State>& state, std::chrono::milliseconds delay)
{
    std::weak_ptr<State> weak = state;
    const std::shared_ptr<Clock> clock = Clock::sharedPtr();
    std::lock_guard lock(state->mutex);
    state->clock = clock;
    state->pending = clock->schedule(state->queue, delay, [weak] {
        auto s = weak.lock();
        if (!s)
            return;
        {
            std::lock_guard lock(s->mutex);
            if (!s->active)
                return;
            s->pending = 0;
            if (!s->repeats)
                s->active = false;
        }
        if (s->repeats)
            arm(s, s->interval);
        s->block();
    });
}

void Timer::stop()
{
    if (!m_state)
        return;
    Clock::TimerId pending = 0;
    std::shared_ptr<Clock> clock;
    {
        std::lock_guard lock(m_state->mutex);
        m_state->active = false;
        pending = std::exchange(m_state->pending, 0);
        clock = m_state->clock.lock();
    }
    // A clock replaced since went with its timers; the id means nothing to its successor.
    if (pending && clock)
        clock->cancel(pending);
    m_state.reset();
}

bool Timer::isActive() const
{
    if (!m_state)
        return false;
    std::lock_guard lock(m_state->mutex);
    return m_state->active;
}

} // namespace platform
