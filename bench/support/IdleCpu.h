#pragma once

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <ctime>

namespace benchsupport {

// The CPU time of the whole process (every thread), in seconds.
inline double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Lets the main thread's event loop run for `window` of real time, asleep between events as the
// application's is, and answers the CPU time the process spent meanwhile: what a screen costs
// while nobody touches it, its own timers and repaints included.
inline double cpuSecondsOverIdleWindow(std::chrono::milliseconds window)
{
    QCoreApplication::processEvents(); // what was pending before the window is not its cost
    QEventLoop loop;
    QTimer end;
    end.setSingleShot(true);
    QObject::connect(&end, &QTimer::timeout, &loop, &QEventLoop::quit);
    const double before = processCpuSeconds();
    end.start(window);
    loop.exec();
    return processCpuSeconds() - before;
}

} // namespace benchsupport
