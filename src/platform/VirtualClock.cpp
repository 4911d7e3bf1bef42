#include "platform/VirtualClock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <condition_variable>

namespace platform {

VirtualClock::VirtualClock(QDateTime start)
    : m_wallOffsetMs(start.toMSecsSinceEpoch())
{
}

QDateTime VirtualClock::now() const
{
    std::lock_guard lock(m_mutex);
    return QDateTime::fromMSecsSinceEpoch(m_wallOffsetMs + m_monotonicMs);
}

std::chrono::milliseconds VirtualClock::monotonic() const
{
    std::lock_guard lock(m_mutex);
    return std::chrono::milliseconds(m_monotonicMs);
}

Clock::TimerId VirtualClock::schedule(DispatchQueuePtr queue, std::chrono::milliseconds delay, Block block)
{
    std::lock_guard lock(m_mutex);
    const TimerId id = ++m_nextId;
    const qint64 due = m_monotonicMs + std::max<qint64>(0, delay.count());
    m_pending.emplace(Key{due, id}, Entry{id, std::move(queue), std::move(block)});
    return id;
}

void VirtualClock::cancel(TimerId id)
{
    std::lock_guard lock(m_mutex);
    for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
        if (it->second.id == id) {
            m_pending.erase(it);
            return;
        }
    }
}

void VirtualClock::advance(std::chrono::milliseconds delta)
{
    qint64 target;
    {
        std::lock_guard lock(m_mutex);
        target = m_monotonicMs + std::max<qint64>(0, delta.count());
    }
    for (;;) {
        Entry entry;
        {
            std::lock_guard lock(m_mutex);
            auto it = m_pending.begin();
            if (it == m_pending.end() || it->first.first > target)
                break;
            m_monotonicMs = std::max(m_monotonicMs, it->first.first);
            entry = std::move(it->second);
            m_pending.erase(it);
        }
        runOnQueueAndWait(entry.queue, entry.block);
    }
    std::lock_guard lock(m_mutex);
    m_monotonicMs = std::max(m_monotonicMs, target);
}

void VirtualClock::setWallTime(const QDateTime& time)
{
    std::lock_guard lock(m_mutex);
    m_wallOffsetMs = time.toMSecsSinceEpoch() - m_monotonicMs;
}

size_t VirtualClock::pendingCount() const
{
    std::lock_guard lock(m_mutex);
    return m_pending.size();
}

bool VirtualClock::hasPendingWithin(std::chrono::milliseconds fromNow) const
{
    std::lock_guard lock(m_mutex);
    return !m_pending.empty() && m_pending.begin()->first.first <= m_monotonicMs + fromNow.count();
}

void VirtualClock::runOnQueueAndWait(const DispatchQueuePtr& queue, const Block& block)
{
    if (queue->isCurrent() && queue->isSerial()) {
        queue->sync(block);
        return;
    }
    // Queue it as a timer would, then wait. On the GUI thread the wait keeps the event loop
    // turning, so a block that hops to the main queue and back cannot deadlock the test.
    const auto* app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread()) {
        QEventLoop loop;
        queue->async([block, &loop] {
            block();
            QMetaObject::invokeMethod(&loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
        });
        loop.exec();
        return;
    }
    std::mutex mutex;
    std::condition_variable ran;
    bool done = false;
    queue->async([&] {
        block();
        std::lock_guard lock(mutex);
        done = true;
        ran.notify_all();
    });
    std::unique_lock lock(mutex);
    ran.wait(lock, [&] { return done; });
}

} // namespace platform
