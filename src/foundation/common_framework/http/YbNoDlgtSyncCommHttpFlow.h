#pragma once

#include "foundation/common_framework/YbMutex.h"

#include <memory>

class YbNoDelegateSyncCommHttp;
class YbNoDlgtSyncCommHttpFlow;

// Runs the work of a flow: synchronous requests, one after another.
class YbNoDlgtSyncCommHttpFlowDelegate {
public:
    virtual ~YbNoDlgtSyncCommHttpFlowDelegate() = default;
    // Runs on the flow's thread; does nothing by default.
    virtual void flowExecuteForCommHttpFlow(YbNoDlgtSyncCommHttpFlow& flow);
};

// One unit of work (on a thread of its own, or on the caller's) in which a route delegate runs
// synchronous requests one after another. stop() from any thread cancels the request in
// progress (its hooks are then not called) and refuses every later request of the flow.
class YbNoDlgtSyncCommHttpFlow : public std::enable_shared_from_this<YbNoDlgtSyncCommHttpFlow> {
public:
    // initWithFlowRouteDelegate:sync:. The route delegate is held weakly.
    static std::shared_ptr<YbNoDlgtSyncCommHttpFlow> create(std::weak_ptr<YbNoDlgtSyncCommHttpFlowDelegate> routeDelegate,
                                                            bool sync);

    // Runs the route delegate's work on the caller's thread (synchronous flow) or on a new
    // thread, which holds the flow until the work returns.
    void startFlowExecute();
    // Stops the flow for good; a second stop only logs a warning. Waits for the main thread.
    void stop();
    bool isStopSet() const;

    // For the flow's requests.
    void lock() { m_lock.lock(); }
    void unlock() { m_lock.unlock(); }
    // Makes the request the current one; refused (NO, with an error line) when the flow is
    // stopped or another request is still current. None clears it.
    bool setCurCommHttp(const std::shared_ptr<YbNoDelegateSyncCommHttp>& http);
    // Clears the current request when it is this one; otherwise an error line.
    void removeCurCommHttp(const YbNoDelegateSyncCommHttp* http);

private:
    YbNoDlgtSyncCommHttpFlow(std::weak_ptr<YbNoDlgtSyncCommHttpFlowDelegate> routeDelegate, bool sync);

    void commHttpFlowThrdFunc();
    void execStop();

    mutable YbMutex m_lock;
    std::weak_ptr<YbNoDelegateSyncCommHttp> m_currentHttp; // guarded by m_lock
    bool m_stopSet = false;                                // guarded by m_lock
    const std::weak_ptr<YbNoDlgtSyncCommHttpFlowDelegate> m_routeDelegate;
    const bool m_sync;
};
