#pragma once

#include "foundation/dispatch/CountedDispatch.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

// A benchmark's main thread waits asleep in its event loop, as the application's does: it wakes
// for the work posted to it and every 2 ms to look again at work counted on other queues. A wait
// that spun took one of the pinned cores from the threads it was waiting for.
template <typename Done>
void sleepInEventLoopUntil(Done done)
{
    QTimer tick;
    tick.start(2);
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Until every counted hop, on the main thread and on the other queues, has run.
inline void settleCountedDispatch()
{
    sleepInEventLoopUntil([] { return pendingDispatchCount() == 0; });
}
