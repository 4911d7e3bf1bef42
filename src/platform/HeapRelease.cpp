#include "platform/HeapRelease.h"

#include "platform/ApplicationLifecycle.h"
#include "platform/Clock.h"
#include "platform/DispatchQueue.h"

#include <QAbstractEventDispatcher>

namespace platform {

HeapRelease::HeapRelease(std::function<void()> release, std::chrono::milliseconds quietPeriod)
    : m_release(std::move(release)), m_quietPeriod(quietPeriod)
{
    // The loop is about to wait once it has run everything pending: each such moment ends a turn
    // of work. It costs a clock reading per turn; the timer is armed once per quiet time.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(thread()))
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &HeapRelease::mainLoopWillWait);
    // Queued: the observers that empty their caches on the warning may have registered after this
    // one, and all of them have run by the loop's next turn.
    m_memoryWarning = NotificationCenter::defaultCenter().addObserver(
        ApplicationLifecycle::kDidReceiveMemoryWarningNotification, [this](const Notification&) {
            QMetaObject::invokeMethod(this, &HeapRelease::releaseNow, Qt::QueuedConnection);
        });
}

void HeapRelease::mainLoopWillWait()
{
    if (m_ownTurn) {
        m_ownTurn = false;
        return;
    }
    m_lastWork = Clock::shared().monotonic();
    if (!m_quietTimer.isActive())
        waitForQuiet(m_quietPeriod);
}

void HeapRelease::waitForQuiet(std::chrono::milliseconds delay)
{
    m_quietTimer.start(DispatchQueue::main(), delay, false, [this] { quietCheck(); });
}

void HeapRelease::quietCheck()
{
    m_ownTurn = true;
    const std::chrono::milliseconds quietFor = Clock::shared().monotonic() - m_lastWork;
    if (quietFor < m_quietPeriod) {
        waitForQuiet(m_quietPeriod - quietFor);
        return;
    }
    releaseNow();
}

void HeapRelease::releaseNow()
{
    m_release();
}

} // namespace platform
