#pragma once

#include "foundation/common_framework/YbAutoResetEvent.h"

#include "platform/DispatchQueue.h"
#include "platform/Timer.h"

#include <cstdint>
#include <memory>
#include <mutex>

class YbCommHttp;

// The watchdog of one YbCommHttp: it looks at the request once a second (on the shared clock)
// and cancels it as a time-out when it made no progress for the time-out: no change of phase,
// and while receiving no new response or data chunk. It keeps the request alive until it ends,
// which is at the time-out or at the first tick that finds the request over.
//
// The watchdogs tick on one thread of their own, apart from every request's worker, so a
// watchdog may be released anywhere (a thread cannot end itself from inside).
class YbCommHttpTimeoutChecker : public std::enable_shared_from_this<YbCommHttpTimeoutChecker> {
public:
    static std::shared_ptr<YbCommHttpTimeoutChecker> create(std::shared_ptr<YbCommHttp> http,
                                                            std::uint64_t timeoutSeconds, bool commOnMainThread);
    ~YbCommHttpTimeoutChecker();

    void start();
    // Blocks until the watchdog has ended.
    void waitCheckThreadQuit();

private:
    YbCommHttpTimeoutChecker(std::shared_ptr<YbCommHttp> http, std::uint64_t timeoutSeconds, bool commOnMainThread);

    void tick();
    void finish();

    std::shared_ptr<YbCommHttp> m_http; // released when the watchdog ends
    const std::uint64_t m_timeoutSeconds;
    const bool m_commOnMainThread;
    YbAutoResetEvent m_quitEvent;
    platform::Timer m_timer;
    std::shared_ptr<YbCommHttpTimeoutChecker> m_selfHold; // while the watchdog runs

    // Used on the watchdog's queue only.
    std::uint64_t m_idleTicks = 0;
    std::int32_t m_lastPhase = 0;
    std::uint64_t m_lastReceiveCount = 0;
    bool m_firstTick = true;
};
