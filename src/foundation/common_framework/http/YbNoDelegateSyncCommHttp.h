#pragma once

#include "foundation/common_framework/http/YbCommHttp.h"
#include "foundation/common_framework/http/YbCommHttpDelegate.h"

#include <memory>
#include <mutex>

class YbNoDlgtSyncCommHttpFlow;

// A request that is its own delegate and always runs synchronously on the calling thread. A
// subclass describes the request by overriding the delegate questions (targetURLOfCommHttp()
// and the others; "POST", no header fields and an empty body by default) and reads the outcome
// in the two hooks, which run on the main thread. Make one with std::make_shared.
//
// In a flow, start() registers the request as the flow's current one first, and each hook runs
// under the flow's lock, after which the request leaves the flow.
class YbNoDelegateSyncCommHttp : public YbCommHttp, public YbCommHttpDelegate {
public:
    explicit YbNoDelegateSyncCommHttp(double timeoutSeconds);
    YbNoDelegateSyncCommHttp(std::weak_ptr<YbNoDlgtSyncCommHttpFlow> flow, double timeoutSeconds);

    // Runs the request on the calling thread; YES once it has ended, NO when the flow refused it.
    bool start();
    // The same as start(): this request never runs asynchronously.
    void start(bool) override { start(); }

    // The flow's stop flag; NO outside a flow.
    bool isStopSet() const;
    void markAsFlowUnitToFlow(std::weak_ptr<YbNoDlgtSyncCommHttpFlow> flow);
    void unmarkAsFlowUnit();

    // The base's results, passed to the hooks.
    void commHttpDidCommWithResponeHeader(YbCommHttp& http, const std::optional<YbHttpURLResponse>& response,
                                          const QByteArray& responseData) override;
    void commHttpDidFailToComm(YbCommHttp& http) override;

protected:
    // The transfer completed (whatever its HTTP status); main thread.
    virtual void noDelegateSyncCommHttpDidCommWithResponeHeader(YbNoDelegateSyncCommHttp& http,
                                                                const std::optional<YbHttpURLResponse>& response,
                                                                const QByteArray& responseData);
    // The transfer failed or timed out; main thread.
    virtual void noDelegateSyncCommHttpDidFailToComm(YbNoDelegateSyncCommHttp& http);

    YbCommHttpDelegate* ownDelegate() override { return this; }

private:
    std::shared_ptr<YbNoDlgtSyncCommHttpFlow> ownerFlow() const;
    // Runs a hook under the flow's lock and then leaves the flow (or just runs it, outside one).
    void reportInFlow(const std::function<void()>& hook);

    mutable std::mutex m_flowMutex;
    std::weak_ptr<YbNoDlgtSyncCommHttpFlow> m_ownerFlow; // guarded by m_flowMutex
    bool m_inFlow = false;                               // guarded by m_flowMutex
};
