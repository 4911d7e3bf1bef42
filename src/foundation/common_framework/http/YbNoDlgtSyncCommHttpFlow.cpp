#include "foundation/common_framework/http/YbNoDlgtSyncCommHttpFlow.h"

#include "foundation/common_framework/YbLogger.h"
#include "foundation/common_framework/http/YbNoDelegateSyncCommHttp.h"

#include "platform/DispatchQueue.h"

#include <thread>

void YbNoDlgtSyncCommHttpFlowDelegate::flowExecuteForCommHttpFlow(YbNoDlgtSyncCommHttpFlow&)
{
}

std::shared_ptr<YbNoDlgtSyncCommHttpFlow>
YbNoDlgtSyncCommHttpFlow::create(std::weak_ptr<YbNoDlgtSyncCommHttpFlowDelegate> routeDelegate, bool sync)
{
    return std::shared_ptr<YbNoDlgtSyncCommHttpFlow>(new YbNoDlgtSyncCommHttpFlow(std::move(routeDelegate), sync));
}

YbNoDlgtSyncCommHttpFlow::YbNoDlgtSyncCommHttpFlow(std::weak_ptr<YbNoDlgtSyncCommHttpFlowDelegate> routeDelegate,
                                                   bool sync)
    : m_routeDelegate(std::move(routeDelegate))
    , m_sync(sync)
{
}

void YbNoDlgtSyncCommHttpFlow::startFlowExecute()
{
    if (m_sync) {
        commHttpFlowThrdFunc();
        return;
    }
    std::thread([self = shared_from_this()] { self->commHttpFlowThrdFunc(); }).detach();
}

void YbNoDlgtSyncCommHttpFlow::commHttpFlowThrdFunc()
{
    // The route delegate is held only for the length of its work.
    if (const auto route = m_routeDelegate.lock())
        route->flowExecuteForCommHttpFlow(*this);
}

void YbNoDlgtSyncCommHttpFlow::stop()
{
    if (isStopSet()) {
        YBLOG_WARNING("对一个CommHttpFlow对象执行了一次多余的stop");
        return;
    }
    platform::DispatchQueue::main()->sync([this] { execStop(); });
}

void YbNoDlgtSyncCommHttpFlow::execStop()
{
    YbMutexLocker lock(m_lock);
    if (m_stopSet) {
        YBLOG_WARNING("对一个CommHttpFlow对象执行了一次多余的stop");
        return;
    }
    m_stopSet = true;
    if (const auto current = m_currentHttp.lock())
        current->manualCancel();
    m_currentHttp.reset();
}

bool YbNoDlgtSyncCommHttpFlow::isStopSet() const
{
    YbMutexLocker lock(m_lock);
    return m_stopSet;
}

bool YbNoDlgtSyncCommHttpFlow::setCurCommHttp(const std::shared_ptr<YbNoDelegateSyncCommHttp>& http)
{
    YbMutexLocker lock(m_lock);
    if (m_stopSet) {
        YBLOG_ERROR("对一个已经标记stop的CommHttpFlow对象执行了一次通信对象设置");
        return false;
    }
    if (!http || m_currentHttp.expired()) {
        m_currentHttp = http;
        return true;
    }
    YBLOG_ERROR("对一个CommHttpFlow对象设置通信对象(旧通信还存在)");
    return false;
}

void YbNoDlgtSyncCommHttpFlow::removeCurCommHttp(const YbNoDelegateSyncCommHttp* http)
{
    YbMutexLocker lock(m_lock);
    const auto current = m_currentHttp.lock();
    if (!http || current.get() != http) {
        YBLOG_ERROR("从通信流中移出当前通信时参数错误");
        return;
    }
    m_currentHttp.reset();
}
