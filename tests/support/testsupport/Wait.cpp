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
    // The clock catches up with real time in frame-sized steps, the condition looked at before
    // each: a late turn of a loaded machine must not carry the clock far past the moment the
    // condition came to hold (a delayed step after it would already have run).
    constexpr qint64 kLargestStepMs = 16;
    QElapsedTimer real;
    real.start();
    qint64 moved = 0;
    return waitUntil(
        [&] {
            if (condition())
                return true;
            for (const qint64 now = real.elapsed(); moved < now;) {
                const qint64 step = std::min(kLargestStepMs, now - moved);
                advance(milliseconds(step));
                moved += step;
                if (condition())
                    return true;
            }
            return false;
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
