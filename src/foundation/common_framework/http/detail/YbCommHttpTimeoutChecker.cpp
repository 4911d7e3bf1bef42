#include "foundation/common_framework/http/detail/YbCommHttpTimeoutChecker.h"

#include "foundation/common_framework/YbLogger.h"
#include "foundation/common_framework/http/YbCommHttp.h"

#include <chrono>

namespace {

const platform::DispatchQueuePtr& watchdogQueue()
{
    static const platform::DispatchQueuePtr queue =
        platform::DispatchQueue::createSerial(QStringLiteral("YbCommHttpTimeoutChecker"));
    return queue;
}

} // namespace

std::shared_ptr<YbCommHttpTimeoutChecker> YbCommHttpTimeoutChecker::create(std::shared_ptr<YbCommHttp> http,
                                                                           std::uint64_t timeoutSeconds,
                                                                           bool commOnMainThread)
{
    return std::shared_ptr<YbCommHttpTimeoutChecker>(
        new YbCommHttpTimeoutChecker(std::move(http), timeoutSeconds, commOnMainThread));
}

YbCommHttpTimeoutChecker::YbCommHttpTimeoutChecker(std::shared_ptr<YbCommHttp> http, std::uint64_t timeoutSeconds,
                                                   bool commOnMainThread)
    : m_http(std::move(http))
    , m_timeoutSeconds(timeoutSeconds)
    , m_commOnMainThread(commOnMainThread)
{
}

YbCommHttpTimeoutChecker::~YbCommHttpTimeoutChecker() = default;

void YbCommHttpTimeoutChecker::start()
{
    m_selfHold = shared_from_this();
    m_http->logLifecycle(u"YbCommHttp %p: (timeoutCheckThrdFunc start)");
    std::weak_ptr<YbCommHttpTimeoutChecker> weak = m_selfHold;
    m_timer.start(watchdogQueue(), std::chrono::seconds(1), true, [weak] {
        if (auto self = weak.lock())
            self->tick();
    });
}

void YbCommHttpTimeoutChecker::waitCheckThreadQuit()
{
    m_quitEvent.waitEvent();
    // Let a later wait return too: the watchdog ends only once.
    m_quitEvent.setEvent();
}

void YbCommHttpTimeoutChecker::tick()
{
    ++m_idleTicks;
    const std::int32_t phase = m_http->commPhase();
    if (m_firstTick) {
        m_firstTick = false;
        m_http->logLifecycle(u"YbCommHttp %p: (timeoutCheck first time find status %d)", phase);
    } else if (phase != m_lastPhase) {
        m_idleTicks = 0;
        m_http->logLifecycle(u"YbCommHttp %p: (timeoutCheck find new status %d)", phase);
        if (phase == YbCommHttp::PhaseReceiving)
            m_lastReceiveCount = m_http->receiveDataTimes();
    } else if (phase == YbCommHttp::PhaseReceiving) {
        const std::uint64_t received = m_http->receiveDataTimes();
        if (received != m_lastReceiveCount) {
            m_idleTicks = 0;
            m_http->logLifecycle(u"YbCommHttp %p: (timeoutCheck find new receive data %lu)", received);
        }
        m_lastReceiveCount = received;
    }
    m_http->logLifecycle(u"YbCommHttp %p: (timeoutCheck wait %lu)", m_idleTicks);

    // The time-out test comes first: a request that ended since the last tick may still take
    // this branch, whose cancel then does nothing.
    if (m_idleTicks >= m_timeoutSeconds) {
        m_http->logLifecycle(u"YbCommHttp %p: (timeoutCheck find http timeout)");
        m_http->setTimeoutPhase(phase);
        if (m_commOnMainThread) {
            YBLOG_ERROR("发生一次主线程上发起的Http通信超时(可能无法终止通信)");
        } else {
            m_http->timeoutCancel();
            YBLOG_WARNING("可能发生了一次Http通信超时");
        }
        finish();
        return;
    }
    if (!m_http->communicating()) {
        m_http->logLifecycle(u"YbCommHttp %p: (timeoutCheck find http already over)");
        finish();
        return;
    }
    m_lastPhase = phase;
}

void YbCommHttpTimeoutChecker::finish()
{
    m_timer.stop();
    m_http->logLifecycle(u"YbCommHttp %p: (timeoutCheckThrdFunc end)");
    m_http->logLifecycle(u"YbCommHttp %p:goto release by timeout checker %p", reinterpret_cast<quintptr>(this));
    m_http.reset();
    m_quitEvent.setEvent();
    // The last reference may go with this; the tick that called us holds its own.
    m_selfHold.reset();
}
