#include "testsupport/Wait.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace testsupport {
namespace {

using std::chrono::milliseconds;

// How soon a wait notices a condition that another thread changed without posting an event.
constexpr milliseconds kTick(2);
// How long a wait goes on running what the events just handled have posted in turn (a layout
// asked for by a model change, a repaint) before it looks at the condition again.
constexpr int kDrainMs = 5;

// Blocks the calling thread in its event loop until an event arrives or `most` has passed, then
// runs what is already pending, so the caller never reads state whose follow-up events still wait.
// A thread without an event loop has nothing to wait on and only sleeps.
class LoopTurner {
public:
    LoopTurner()
    {
        m_wake.setTimerType(Qt::PreciseTimer);
        m_wake.setSingleShot(true);
    }

    void turn(milliseconds most)
    {
        if (!QAbstractEventDispatcher::instance()) {
            QThread::msleep(static_cast<unsigned long>(std::max<qint64>(1, most.count())));
            return;
        }
        m_wake.start(std::max(most, milliseconds(0)));
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::processEvents(QEventLoop::AllEvents, kDrainMs);
    }

private:
    QTimer m_wake; // only wakes the loop; nothing listens to it
};

milliseconds remaining(const QDeadlineTimer& deadline)
{
    return milliseconds(std::max<qint64>(0, deadline.remainingTime()));
}

} // namespace

bool waitUntil(const std::function<bool()>& condition, milliseconds timeout)
{
    QDeadlineTimer deadline(timeout);
    LoopTurner loop;
    while (!condition()) {
        if (deadline.hasExpired())
            return condition();
        loop.turn(std::min(kTick, remaining(deadline)));
    }
    return true;
}

bool waitAdvancing(const std::function<void(milliseconds)>& advance, const std::function<bool()>& condition,
                   milliseconds timeout)
{
    QElapsedTimer real;
    real.start();
    qint64 moved = 0;
    return waitUntil(
        [&] {
            // Seen before the clock moves: a late turn of a loaded machine must not carry the
            // clock past what the caller is about to look at (a delayed step after the answer).
            if (condition())
                return true;
            if (const qint64 now = real.elapsed(); now > moved) {
                advance(milliseconds(now - moved));
                moved = now;
            }
            return condition();
        },
        timeout);
}

void spinFor(milliseconds duration)
{
    QDeadlineTimer deadline(duration);
    LoopTurner loop;
    while (!deadline.hasExpired())
        loop.turn(remaining(deadline));
}

} // namespace testsupport
