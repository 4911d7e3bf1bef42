#include "platform/Clock.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <mutex>
#include <unordered_map>

namespace platform {

namespace {

// What the real clocks add to the system's time (setRealClockTime).
std::atomic<qint64> g_realClockOffsetMs{0};

qint64 realClockMSecsSinceEpoch()
{
    return QDateTime::currentMSecsSinceEpoch() + g_realClockOffsetMs.load(std::memory_order_relaxed);
}

class RealClock final : public Clock, public std::enable_shared_from_this<RealClock> {
public:
    RealClock() : m_timerQueue(DispatchQueue::createSerial(QStringLiteral("clock.timers")))
    {
        m_started.start();
    }

    QDateTime now() const override { return realClockTime(); }
    qint64 nowMSecsSinceEpoch() const override { return realClockMSecsSinceEpoch(); }

    std::chrono::milliseconds monotonic() const override
    {
        return std::chrono::milliseconds(m_started.elapsed());
    }

    TimerId schedule(DispatchQueuePtr queue, std::chrono::milliseconds delay, Block block) override
    {
        const TimerId id = m_nextId.fetch_add(1) + 1;
        // A block for the calling thread's own queue (an animation's next frame on the main
        // queue) gets its timer right here, on that thread: no hop to the timer thread and back.
        QObject* const here = queue->isCurrent() ? queue->context() : nullptr;
        QTimer* const localTimer = here ? makeTimer(here, id) : nullptr;
        {
            std::lock_guard lock(m_mutex);
            m_live.emplace(id, Scheduled{std::move(queue), std::move(block), localTimer});
        }
        if (localTimer) {
            localTimer->start(std::max<qint64>(0, delay.count()));
            return id;
        }
        std::weak_ptr<RealClock> weakSelf = shared_from_this();
        m_timerQueue->async([weakSelf, id, delay] {
            auto self = weakSelf.lock();
            if (!self)
                return;
            QTimer* timer = self->makeTimer(self->m_timerQueue->context(), id);
            self->m_timers.emplace(id, timer);
            timer->start(std::max<qint64>(0, delay.count()));
        });
        return id;
    }

    void cancel(TimerId id) override
    {
        std::unordered_map<TimerId, Scheduled>::node_type cancelled;
        {
            std::lock_guard lock(m_mutex);
            cancelled = m_live.extract(id);
        }
        if (cancelled.empty())
            return;
        Scheduled& scheduled = cancelled.mapped();
        if (scheduled.localTimer) {
            // The timer lives on its queue's thread (its parent may have taken it already):
            // deleted here on that thread, else there, by a block that holds only the timer.
            if (scheduled.queue->isCurrent())
                delete scheduled.localTimer.data();
            else
                scheduled.queue->async([timer = scheduled.localTimer] { delete timer.data(); });
            return;
        }
        // The block and its queue go here, on the caller's thread, when `cancelled` does; only
        // the timer itself, which holds neither, is left to the timer thread.
        std::weak_ptr<RealClock> weakSelf = shared_from_this();
        m_timerQueue->async([weakSelf, id] {
            auto self = weakSelf.lock();
            if (!self)
                return;
            if (auto it = self->m_timers.find(id); it != self->m_timers.end()) {
                delete it->second;
                self->m_timers.erase(it);
            }
        });
    }

private:
    // What a timer runs where. The clock, not the timer thread, holds it: a cancel lets go of
    // the queue and the block at once, so a queue's last owner is never a timer waiting to be
    // deleted on the timer thread (a queue ending there, late in the program's exit, outlives
    // the application object and trips Qt's teardown of the main thread's data).
    struct Scheduled {
        DispatchQueuePtr queue; // dropped once the block is queued on it
        Block block;
        // The timer made on the queue's own thread, until it fires; touched there only.
        QPointer<QTimer> localTimer;
    };

    // A one-shot timer on the thread of `parent` that fires the block once. Its slot runs there.
    QTimer* makeTimer(QObject* parent, TimerId id)
    {
        auto* timer = new QTimer(parent);
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
        std::weak_ptr<RealClock> weakSelf = shared_from_this();
        QObject::connect(timer, &QTimer::timeout, timer, [weakSelf, id, timer] {
            timer->deleteLater();
            if (auto self = weakSelf.lock()) {
                if (self->m_timerQueue->isCurrent())
                    self->m_timers.erase(id);
                self->fire(id);
            }
        });
        return timer;
    }

    // On the timer's thread, when the delay has passed: queues the block unless it was cancelled.
    void fire(TimerId id)
    {
        DispatchQueuePtr queue;
        {
            std::lock_guard lock(m_mutex);
            const auto it = m_live.find(id);
            if (it == m_live.end())
                return;
            queue = std::move(it->second.queue);
            it->second.localTimer = nullptr; // deleting itself
        }
        std::weak_ptr<RealClock> weakSelf = shared_from_this();
        queue->async([weakSelf, id] {
            const auto clock = weakSelf.lock();
            if (!clock)
                return;
            if (const Block block = clock->claim(id))
                block();
        });
    }

    // The fired block, taken out of the clock, unless somebody cancelled it first.
    Block claim(TimerId id)
    {
        std::unordered_map<TimerId, Scheduled>::node_type claimed;
        {
            std::lock_guard lock(m_mutex);
            claimed = m_live.extract(id);
        }
        return claimed.empty() ? Block() : std::move(claimed.mapped().block);
    }

    DispatchQueuePtr m_timerQueue;
    QElapsedTimer m_started;
    std::atomic<TimerId> m_nextId{0};
    std::mutex m_mutex;
    std::unordered_map<TimerId, Scheduled> m_live; // guarded by m_mutex; not yet run nor cancelled
    std::unordered_map<TimerId, QTimer*> m_timers; // touched on m_timerQueue only; timers owned by its context
};

std::mutex g_sharedMutex;

// Never destroyed, like the main and global queues: timers, queues and long-lived objects still
// ask for the clock, or stop their timers on it, while the process's statics are destroyed at
// exit, in whatever order their translation units were set up.
std::shared_ptr<Clock>& sharedClock()
{
    static auto* const clock = new std::shared_ptr<Clock>;
    return *clock;
}

} // namespace

std::shared_ptr<Clock> makeRealClock()
{
    return std::make_shared<RealClock>();
}

void setRealClockTime(const QDateTime& now)
{
    g_realClockOffsetMs.store(now.toMSecsSinceEpoch() - QDateTime::currentMSecsSinceEpoch(), std::memory_order_relaxed);
}

QDateTime realClockTime()
{
    return QDateTime::fromMSecsSinceEpoch(realClockMSecsSinceEpoch());
}

Clock& Clock::shared()
{
    return *sharedPtr();
}

std::shared_ptr<Clock> Clock::sharedPtr()
{
    std::lock_guard lock(g_sharedMutex);
    std::shared_ptr<Clock>& clock = sharedClock();
    if (!clock)
        clock = makeRealClock();
    return clock;
}

void Clock::setShared(std::shared_ptr<Clock> clock)
{
    std::lock_guard lock(g_sharedMutex);
    sharedClock() = std::move(clock);
}

} // namespace platform
