#include "foundation_sdk/category/ZEBBlockTimer.h"

#include "platform/DispatchQueue.h"

#include <chrono>
#include <cmath>

void ZEBTimerBlockHandler::zeb_handleBlockWithTimer() const
{
    if (block)
        block();
}

ZEBBlockTimer::ZEBBlockTimer(double interval, std::function<void()> block, bool repeats)
    : m_interval(interval)
    , m_repeats(repeats)
    , m_handler(std::make_shared<ZEBTimerBlockHandler>(ZEBTimerBlockHandler{std::move(block)}))
{
}

void ZEBBlockTimer::schedule()
{
    if (!m_handler)
        return;
    platform::DispatchQueue* current = platform::DispatchQueue::current();
    const platform::DispatchQueuePtr queue = current ? current->shared_from_this() : platform::DispatchQueue::main();
    // A non-positive interval fires as soon as the platform's timers allow: after a millisecond.
    const auto interval = std::chrono::milliseconds(std::max<long long>(1, std::llround(m_interval * 1000.0)));
    m_timer.start(queue, interval, m_repeats,
                  [handler = m_handler] { handler->zeb_handleBlockWithTimer(); });
}

void ZEBBlockTimer::invalidate()
{
    m_timer.stop();
    m_handler.reset();
}

std::unique_ptr<ZEBBlockTimer> zeb_scheduledTimerWithTimeInterval(double interval, std::function<void()> block,
                                                                  bool repeats)
{
    auto timer = zeb_timerWithTimeInterval(interval, std::move(block), repeats);
    timer->schedule();
    return timer;
}

std::unique_ptr<ZEBBlockTimer> zeb_timerWithTimeInterval(double interval, std::function<void()> block, bool repeats)
{
    return std::make_unique<ZEBBlockTimer>(interval, std::move(block), repeats);
}
