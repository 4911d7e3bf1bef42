#include "foundation/common_framework/http/YbCommHttp.h"

#include "foundation/common_framework/YbCommonFunc.h"
#include "foundation/common_framework/http/detail/YbCommHttpConnection.h"
#include "foundation/common_framework/http/detail/YbCommHttpTimeoutChecker.h"
#include "foundation/network/URLErrors.h"

#include "platform/DispatchQueue.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <cxxabi.h>

#include <cstdlib>
#include <thread>

namespace {

std::uint64_t wholeTimeoutSeconds(double seconds)
{
    return seconds > 1 ? static_cast<std::uint64_t>(seconds) : 1;
}

void onMainThread(const std::function<void()>& step)
{
    platform::DispatchQueue::main()->sync(step);
}

// The class name of an object, for naming its worker thread.
QString demangledClassName(const std::type_info& type)
{
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    const QString result = QString::fromUtf8(status == 0 && name ? name : type.name());
    std::free(name);
    return result;
}

} // namespace

std::shared_ptr<YbCommHttp> YbCommHttp::create(std::weak_ptr<YbCommHttpDelegate> delegate, double timeoutSeconds,
                                               bool autoRelease)
{
    return std::shared_ptr<YbCommHttp>(new YbCommHttp(std::move(delegate), timeoutSeconds, autoRelease));
}

std::shared_ptr<YbCommHttp> YbCommHttp::commHttpWithDelegate(std::weak_ptr<YbCommHttpDelegate> delegate,
                                                             double timeoutSeconds)
{
    return create(std::move(delegate), timeoutSeconds, true);
}

YbCommHttp::YbCommHttp(std::weak_ptr<YbCommHttpDelegate> delegate, double timeoutSeconds, bool autoRelease)
    : m_delegate(std::move(delegate))
    , m_timeoutSeconds(wholeTimeoutSeconds(timeoutSeconds))
    , m_autoRelease(autoRelease)
{
}

YbCommHttp::~YbCommHttp()
{
    logLifecycle(u"YbCommHttp %p: into dealloc");
    logLifecycle(u"YbCommHttp %p: end of dealloc");
}

std::shared_ptr<YbCommHttpDelegate> YbCommHttp::delegate() const
{
    YbMutexLocker lock(m_lock);
    return m_delegate.lock();
}

void YbCommHttp::start(bool sync)
{
    logLifecycle(u"YbCommHttp %p: start:%@", sync ? QStringLiteral("YES") : QStringLiteral("NO"));
    std::shared_ptr<YbCommHttp> self = weak_from_this().lock();
    {
        YbMutexLocker lock(m_lock);
        if (!self) {
            YBLOG_ERROR("YbCommHttp %p is not owned by a shared pointer and cannot start", reinterpret_cast<quintptr>(this));
            return;
        }
        if (m_phase != PhaseNew) {
            YBLOG_ERROR("试图对一个已经使用过的通信对象进行再次使用");
            return;
        }
        m_phase = PhaseStarted;
        m_quitEvent = std::make_unique<YbAutoResetEvent>();
        if (m_autoRelease)
            m_selfHold = self;
        // A subclass that answers itself is held as its own delegate for as long as it lives.
        if (YbCommHttpDelegate* own = ownDelegate())
            m_delegate = std::shared_ptr<YbCommHttpDelegate>(self, own);
    }
    if (sync && platform::DispatchQueue::main()->isCurrent())
        YBLOG_WARNING("在主线程上发起了一次同步Http通信");
    if (sync)
        commHttpThrdFunc(nullptr);
    else
        std::thread([self] { self->commHttpThrdFunc(self); }).detach();
}

void YbCommHttp::commHttpThrdFunc(std::shared_ptr<YbCommHttp> asyncHold)
{
    const std::shared_ptr<YbCommHttp> keepAlive = shared_from_this();
    const bool onMain = platform::DispatchQueue::main()->isCurrent();
    if (!onMain) {
        QThread::currentThread()->setObjectName(platform::format(
            "%@(%p_%p)", demangledClassName(typeid(*this)), reinterpret_cast<quintptr>(QThread::currentThreadId()),
            reinterpret_cast<quintptr>(this)));
    }
    logLifecycle(u"YbCommHttp %p: comm start");

    logLifecycle(u"YbCommHttp %p:to create timeoutchecker");
    std::shared_ptr<YbCommHttpTimeoutChecker> checker = YbCommHttpTimeoutChecker::create(keepAlive, m_timeoutSeconds, onMain);
    logLifecycle(u"YbCommHttp %p:init timeout checker %p", reinterpret_cast<quintptr>(checker.get()));
    checker->start();

    if (runTransfer()) {
        logLifecycle(u"YbCommHttp %p:wait comm over");
        m_quitEvent->waitEvent();
        logLifecycle(u"YbCommHttp %p:comm over");
        onMainThread([this] { execCommEnd(); });
    }

    std::shared_ptr<YbCommHttp> creatorReference;
    bool waitForWatchdog = false;
    {
        YbMutexLocker lock(m_lock);
        creatorReference = std::move(m_selfHold);
        waitForWatchdog = m_waitForWatchdog;
    }
    if (creatorReference) {
        logLifecycle(u"YbCommHttp %p:release one time when comm over");
        creatorReference.reset();
    }
    if (asyncHold) {
        logLifecycle(u"YbCommHttp %p:release one time for sync");
        asyncHold.reset();
    }
    if (waitForWatchdog)
        checker->waitCheckThreadQuit();
    checker.reset();
    logLifecycle(u"YbCommHttp %p: comm end");
}

bool YbCommHttp::runTransfer()
{
    const std::shared_ptr<YbCommHttpDelegate> asked = delegate();
    YbCommHttpDelegate fallback; // the defaults, when the delegate is gone
    YbCommHttpDelegate& d = asked ? *asked : fallback;

    logLifecycle(u"YbCommHttp %p:get target url");
    const QString target = d.targetURLOfCommHttp(*this);
    if (YbCommonFunc::stringIsNullOrEmpty(target)) {
        logLifecycle(u"YbCommHttp %p:not found target url");
        onMainThread([this] { execCreateConnectDidFail(); });
        return false;
    }
    logLifecycle(u"YbCommHttp %p:create NSMutableURLRequest");
    const QUrl url(target);
    if (!url.isValid() || url.scheme().isEmpty()) {
        logLifecycle(u"YbCommHttp %p:fail to create NSMutableURLRequest");
        onMainThread([this] { execCreateConnectDidFail(); });
        return false;
    }
    logLifecycle(u"YbCommHttp %p:get comm method");
    const QString method = d.methodOfCommHttp(*this);
    if (YbCommonFunc::stringIsNullOrEmpty(method)) {
        logLifecycle(u"YbCommHttp %p:not found comm method");
        onMainThread([this] { execCreateConnectDidFail(); });
        return false;
    }
    logLifecycle(u"YbCommHttp %p:get request headers");
    const QMap<QString, QString> headerFields = d.allHTTPHeaderFieldsOfCommHttp(*this);
    logLifecycle(u"YbCommHttp %p:get transfer data");
    const QByteArray body = d.transferDataOfCommHttp(*this);

    YbCommHttpConnection connection({
        [this](const YbHttpURLResponse& response) { connectionDidReceiveResponse(response); },
        [this](const QByteArray& chunk) { connectionDidReceiveData(chunk); },
        [this] { connectionDidFinishLoading(); },
        [this](const platform::Error& error) { connectionDidFailWithError(error); },
    });
    {
        YbMutexLocker lock(m_lock);
        if (m_phase != PhaseStarted) {
            logLifecycle(u"YbCommHttp %p:find timeout");
            return false;
        }
        logLifecycle(u"YbCommHttp %p:create NSURLConnection");
        m_phase = PhaseConnecting;
        m_connection = &connection;
        logLifecycle(u"YbCommHttp %p:start comm");
        connection.start(url, method, headerFields, body);
    }
    // The connection reports on this thread; run its events until it is gone (finished,
    // failed or cancelled).
    QEventLoop loop;
    for (;;) {
        {
            YbMutexLocker lock(m_lock);
            if (!m_connection)
                break;
        }
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void YbCommHttp::connectionDidReceiveResponse(const YbHttpURLResponse& response)
{
    bool deliver = false;
    {
        YbMutexLocker lock(m_lock);
        m_response = response;
        if (isCommunicating())
            m_phase = PhaseReceiving;
        ++m_receiveCount;
        deliver = m_deliverProgress;
    }
    if (deliver)
        onMainThread([this] { execConnectDidReceiveResponse(); });
}

void YbCommHttp::connectionDidReceiveData(const QByteArray& chunk)
{
    bool deliver = false;
    {
        YbMutexLocker lock(m_lock);
        m_responseData += chunk;
        ++m_receiveCount;
        deliver = m_deliverProgress;
    }
    if (deliver)
        onMainThread([this, &chunk] { execConnectDidReceiveData(chunk); });
}

void YbCommHttp::connectionDidFinishLoading()
{
    onMainThread([this] { execConnectDidFinish(); });
}

void YbCommHttp::connectionDidFailWithError(const platform::Error& error)
{
    {
        YbMutexLocker lock(m_lock);
        m_connectionError = error;
    }
    onMainThread([this] { execConnectDidFail(); });
}

void YbCommHttp::endCommunication(std::int32_t phase)
{
    YbMutexLocker lock(m_lock);
    if (!isCommunicating())
        return;
    m_phase = phase;
    m_quitEvent->setEvent();
    m_connection = nullptr;
}

void YbCommHttp::execConnectDidFinish()
{
    endCommunication(PhaseFinished);
}

void YbCommHttp::execConnectDidFail()
{
    endCommunication(PhaseFailed);
}

void YbCommHttp::execCreateConnectDidFail()
{
    endCommunication(PhaseFailed);
    execCommEnd();
}

void YbCommHttp::execCommEnd()
{
    YbMutexLocker lock(m_lock);
    if (m_cancelled) {
        logLifecycle(u"YbCommHttp %p:not notify delegate - comm cancelled");
        return;
    }
    const std::shared_ptr<YbCommHttpDelegate> d = m_delegate.lock();
    if (m_phase == PhaseFinished) {
        logLifecycle(u"YbCommHttp %p:notify delegate comm finish");
        if (d)
            d->commHttpDidCommWithResponeHeader(*this, m_response, m_responseData);
    } else {
        logLifecycle(u"YbCommHttp %p:notify delegate comm fail");
        if (d)
            d->commHttpDidFailToComm(*this);
    }
}

void YbCommHttp::execConnectDidReceiveResponse()
{
    std::optional<YbHttpURLResponse> response;
    {
        YbMutexLocker lock(m_lock);
        response = m_response;
    }
    if (const auto d = delegate(); d && response)
        d->commHttpDidReceiveResponse(*this, *response);
}

void YbCommHttp::execConnectDidReceiveData(const QByteArray& chunk)
{
    std::int64_t expected = -1;
    QByteArray received;
    {
        YbMutexLocker lock(m_lock);
        expected = m_response ? m_response->expectedContentLength : -1;
        received = m_responseData;
    }
    if (const auto d = delegate())
        d->commHttpDidReceiveData(*this, chunk, expected, received);
}

void YbCommHttp::manualCancel()
{
    cancelComm(CancelManual);
}

void YbCommHttp::timeoutCancel()
{
    cancelComm(CancelTimeout);
}

void YbCommHttp::cancelComm(std::uint64_t kind)
{
    {
        YbMutexLocker lock(m_lock);
        if (!isCommunicating())
            return;
    }
    onMainThread([this, kind] { execCancel(kind); });
}

void YbCommHttp::execCancel(std::uint64_t kind)
{
    YbMutexLocker lock(m_lock);
    if (!isCommunicating())
        return;
    logLifecycle(kind == CancelManual ? u"YbCommHttp %p:cancel comm - manual" : u"YbCommHttp %p:cancel comm - timeout");
    if (m_phase != PhaseStarted && m_connection) {
        m_connection->cancel();
        m_connection = nullptr;
    }
    m_quitEvent->setEvent();
    m_cancelled = true;
    m_cancelKind = kind;
    if (kind == CancelManual) {
        m_phase = PhaseCancelled;
        return;
    }
    m_connectionError = URLErrors::make(URLErrors::TimedOut);
    m_phase = PhaseFailed;
    if (const auto d = m_delegate.lock())
        d->commHttpDidFailToComm(*this);
}

bool YbCommHttp::communicating() const
{
    YbMutexLocker lock(m_lock);
    return isCommunicating();
}

std::int32_t YbCommHttp::commPhase() const
{
    YbMutexLocker lock(m_lock);
    return m_phase;
}

bool YbCommHttp::commTimeout() const
{
    YbMutexLocker lock(m_lock);
    return m_cancelled && m_cancelKind == CancelTimeout;
}

std::int32_t YbCommHttp::timeoutPhase() const
{
    YbMutexLocker lock(m_lock);
    return m_cancelled && m_cancelKind == CancelTimeout ? m_timeoutPhase : 0;
}

void YbCommHttp::setTimeoutPhase(std::int32_t phase)
{
    YbMutexLocker lock(m_lock);
    m_timeoutPhase = phase;
}

std::uint64_t YbCommHttp::receiveDataTimes() const
{
    YbMutexLocker lock(m_lock);
    return m_receiveCount;
}

std::optional<platform::Error> YbCommHttp::errorOfConnectionFail() const
{
    YbMutexLocker lock(m_lock);
    return m_connectionError;
}

void YbCommHttp::delegateReceiveDataProcess(bool deliver)
{
    YbMutexLocker lock(m_lock);
    m_deliverProgress = deliver;
}

void YbCommHttp::logWholeLifecycle(bool log)
{
    YbMutexLocker lock(m_lock);
    m_logLifecycle = log;
}

bool YbCommHttp::willLogWholeLifecycle() const
{
    YbMutexLocker lock(m_lock);
    return m_logLifecycle;
}

void YbCommHttp::commWaitTimeoutCheckOver(bool wait)
{
    YbMutexLocker lock(m_lock);
    m_waitForWatchdog = wait;
}
