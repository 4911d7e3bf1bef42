#include "foundation/common_framework/http/YbNoDelegateSyncCommHttp.h"

#include "foundation/common_framework/http/YbNoDlgtSyncCommHttpFlow.h"

YbNoDelegateSyncCommHttp::YbNoDelegateSyncCommHttp(double timeoutSeconds)
    : YbNoDelegateSyncCommHttp(std::weak_ptr<YbNoDlgtSyncCommHttpFlow>(), timeoutSeconds)
{
}

YbNoDelegateSyncCommHttp::YbNoDelegateSyncCommHttp(std::weak_ptr<YbNoDlgtSyncCommHttpFlow> flow, double timeoutSeconds)
    : YbCommHttp(std::weak_ptr<YbCommHttpDelegate>(), timeoutSeconds, false)
    , m_ownerFlow(flow)
    , m_inFlow(!flow.expired())
{
}

std::shared_ptr<YbNoDlgtSyncCommHttpFlow> YbNoDelegateSyncCommHttp::ownerFlow() const
{
    std::lock_guard lock(m_flowMutex);
    return m_inFlow ? m_ownerFlow.lock() : nullptr;
}

bool YbNoDelegateSyncCommHttp::start()
{
    if (const auto flow = ownerFlow()) {
        const auto self = std::dynamic_pointer_cast<YbNoDelegateSyncCommHttp>(weak_from_this().lock());
        if (!self || !flow->setCurCommHttp(self))
            return false;
    }
    YbCommHttp::start(true);
    return true;
}

bool YbNoDelegateSyncCommHttp::isStopSet() const
{
    const auto flow = ownerFlow();
    return flow && flow->isStopSet();
}

void YbNoDelegateSyncCommHttp::markAsFlowUnitToFlow(std::weak_ptr<YbNoDlgtSyncCommHttpFlow> flow)
{
    std::lock_guard lock(m_flowMutex);
    m_ownerFlow = std::move(flow);
    m_inFlow = true;
}

void YbNoDelegateSyncCommHttp::unmarkAsFlowUnit()
{
    std::lock_guard lock(m_flowMutex);
    m_ownerFlow.reset();
    m_inFlow = false;
}

void YbNoDelegateSyncCommHttp::reportInFlow(const std::function<void()>& hook)
{
    const auto flow = ownerFlow();
    if (!flow) {
        hook();
        return;
    }
    std::lock_guard<YbNoDlgtSyncCommHttpFlow> lock(*flow);
    hook();
    flow->removeCurCommHttp(this);
}

void YbNoDelegateSyncCommHttp::commHttpDidCommWithResponeHeader(YbCommHttp&, const std::optional<YbHttpURLResponse>& response,
                                                                const QByteArray& responseData)
{
    reportInFlow([&] { noDelegateSyncCommHttpDidCommWithResponeHeader(*this, response, responseData); });
}

void YbNoDelegateSyncCommHttp::commHttpDidFailToComm(YbCommHttp&)
{
    reportInFlow([&] { noDelegateSyncCommHttpDidFailToComm(*this); });
}

void YbNoDelegateSyncCommHttp::noDelegateSyncCommHttpDidCommWithResponeHeader(YbNoDelegateSyncCommHttp&,
                                                                              const std::optional<YbHttpURLResponse>&,
                                                                              const QByteArray&)
{
}

void YbNoDelegateSyncCommHttp::noDelegateSyncCommHttpDidFailToComm(YbNoDelegateSyncCommHttp&)
{
}
