#pragma once

#include "platform/HeapMemory.h"
#include "platform/NotificationCenter.h"
#include "platform/Timer.h"

#include <QObject>

#include <chrono>
#include <functional>

namespace platform {

// Gives the heap's free memory back to the system when it is worth it: once the main loop has
// been quiet for a while after doing work, so that what a burst of work freed (a login's first
// loads, the tabs opened, a screen opened and closed) goes back while the program idles instead
// of staying with the allocator; and right after a memory warning, once every observer of it has
// emptied its caches. A quiet program releases nothing more until it works again.
//
// Made on the main thread once the application object exists, owned by main(); one in the
// process. The quiet time runs on the shared clock.
class HeapRelease final : public QObject {
public:
    static constexpr std::chrono::milliseconds kQuietPeriod{2000};

    explicit HeapRelease(std::function<void()> release = releaseFreeHeapMemory,
                         std::chrono::milliseconds quietPeriod = kQuietPeriod);

private:
    void mainLoopWillWait();
    void waitForQuiet(std::chrono::milliseconds delay);
    void quietCheck();
    void releaseNow();

    std::function<void()> m_release;
    std::chrono::milliseconds m_quietPeriod;
    std::chrono::milliseconds m_lastWork{0}; // monotonic time of the main loop's last turn of work
    bool m_ownTurn = false; // the turn that ran quietCheck(), which is no work of the program's
    Timer m_quietTimer;
    ObserverToken m_memoryWarning;
};

} // namespace platform
