#include "platform/Clock.h"

#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include <mutex>
#include <unordered_map>
#include <unordered_set>

namespace platform {

namespace {

class RealClock final : public Clock, public std::enable_shared_from_this<RealClock> {
public:
    RealClock() : m_timerQueue(DispatchQueue::createSerial(QStringLiteral("clock.timers")))
    {
        m_started.start();
    }

    QDateTime now() const override { return QDateTime::currentDateTime(); }

    std::chrono::milliseconds monotonic() const override
    {
        return std::chrono::milliseconds(m_started.elapsed());
    }

    TimerId schedule(DispatchQueuePtr queue, std::chrono::milliseconds delay, Block block) override
    {
        const TimerId id = m_nextId.fetch_add(1) + 1;
        {
            std::lock_guard lock(m_mutex);
            m_live.insert(id);
        }
        std::weak_ptr<RealClock> weakSelf = shared_from_this();
        m_timerQueue->async([weakSelf, id, queue = std::move(queue), delay, block = std::move(block)]() mutable {
            auto self = weakSelf.lock();
            if (!self)
                return;
            auto* timer = new QTimer(self->m_timerQueue->context());
            timer->setSingleShot(true);
            timer->setTimerType(Qt::PreciseTimer);
            QObject::connect(timer, &QTimer::timeout, timer,
                             [weakSelf, id, timer, queue = std::move(queue), block = std::move(block)] {
                                 timer->deleteLater();
                                 auto self = weakSelf.lock();
                                 if (!self)
                                     return;
                                 self->m_timers.erase(id);
                                 queue->async([weakSelf, id, block] {
                                     auto clock = weakSelf.lock();
                                     if (clock && clock->claim(id))
                                         block();
                                 });
                             });
            self->m_timers.emplace(id, timer);
            timer->start(std::max<qint64>(0, delay.count()));
        });
        return id;
    }

    void cancel(TimerId id) override
    {
        {
            std::lock_guard lock(m_mutex);
            if (!m_live.erase(id))
                return;
        }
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
    // A fired block runs only if nobody cancelled it first.
    bool claim(TimerId id)
    {
        std::lock_guard lock(m_mutex);
        return m_live.erase(id) > 0;
    }

    DispatchQueuePtr m_timerQueue;
    QElapsedTimer m_started;
    std::atomic<TimerId> m_nextId{0};
    std::mutex m_mutex;
    std::unordered_set<TimerId> m_live;                // guarded by m_mutex
    std::unordered_map<TimerId, QTimer*> m_timers;     // touched on m_timerQueue only; timers owned by its context
};

std::mutex g_sharedMutex;
std::shared_ptr<Clock> g_shared;

} // namespace

std::shared_ptr<Clock> makeRealClock()
{
    return std::make_shared<RealClock>();
}

Clock& Clock::shared()
{
    std::lock_guard lock(g_sharedMutex);
    if (!g_shared)
        g_shared = makeRealClock();
    return *g_shared;
}

void Clock::setShared(std::shared_ptr<Clock> clock)
{
    std::lock_guard lock(g_sharedMutex);
    g_shared = std::move(clock);
}

} // namespace platform
