#pragma once

#include "foundation/common_framework/YbAutoResetEvent.h"
#include "foundation/common_framework/YbLogger.h"
#include "foundation/common_framework/YbMutex.h"
#include "foundation/common_framework/http/YbCommHttpDelegate.h"
#include "foundation/common_framework/http/YbHttpURLResponse.h"

#include "platform/Error.h"

#include <QByteArray>

#include <cstdint>
#include <memory>
#include <optional>

class YbCommHttpConnection;

// The older framework's HTTP request: one object carries exactly one request. The request is
// described by the delegate when it is built (on the worker thread); its results reach the
// delegate on the main thread. The transfer runs on a worker thread of its own (or on the
// caller's thread for a synchronous start), and a watchdog looks at it once a second and
// cancels it when it made no progress for the time-out; the watchdog is its only time-out.
//
// Always made through create() (or a subclass's own factory): it holds references to itself
// while it runs. The delegate is held weakly; one that is gone hears nothing.
class YbCommHttp : public std::enable_shared_from_this<YbCommHttp> {
public:
    enum Phase : std::int32_t {
        PhaseNew = 0,
        PhaseStarted = 1,    // the worker is preparing the request
        PhaseConnecting = 2, // the transfer has started
        PhaseReceiving = 3,  // at least one response has arrived
        PhaseFinished = 100,
        PhaseFailed = 200,   // also: cancelled by the watchdog
        PhaseCancelled = 300,
    };
    enum CancelKind : std::uint64_t { CancelNone = 0, CancelManual = 1, CancelTimeout = 2 };

    // initWithDelegate:timeoutSeconds:autoRelease:. The time-out kept is the whole-second part
    // of the argument when it is above 1, else 1. With autoRelease the request keeps itself
    // alive until its worker ends, so the creator may start it and forget it.
    static std::shared_ptr<YbCommHttp> create(std::weak_ptr<YbCommHttpDelegate> delegate, double timeoutSeconds,
                                              bool autoRelease = false);
    // A plain request that keeps itself alive until its worker ends.
    static std::shared_ptr<YbCommHttp> commHttpWithDelegate(std::weak_ptr<YbCommHttpDelegate> delegate,
                                                            double timeoutSeconds);

    virtual ~YbCommHttp();
    YbCommHttp(const YbCommHttp&) = delete;
    YbCommHttp& operator=(const YbCommHttp&) = delete;

    // Starts the request. A synchronous start returns once the request has ended and the
    // delegate has been told; an asynchronous one returns at once. A request starts only once.
    virtual void start(bool sync);

    // Cancels by the caller: the delegate hears nothing, now or later. From any thread.
    void cancel() { manualCancel(); }
    void manualCancel();
    // Cancels as a time-out: the delegate hears one failure with error -1001. From any thread.
    void timeoutCancel();

    bool communicating() const;
    std::int32_t commPhase() const;
    // Whether the request was cancelled as a time-out, and in which phase that happened.
    bool commTimeout() const;
    std::int32_t timeoutPhase() const;
    void setTimeoutPhase(std::int32_t phase);
    // Responses and data chunks received so far.
    std::uint64_t receiveDataTimes() const;
    std::uint64_t timeoutSeconds() const { return m_timeoutSeconds; }
    // Why the transfer failed: the transfer's error, a -1001 time-out, or nothing.
    std::optional<platform::Error> errorOfConnectionFail() const;

    // Whether responses and data chunks are passed to the delegate as they arrive.
    void delegateReceiveDataProcess(bool deliver);
    void logWholeLifecycle(bool log);
    bool willLogWholeLifecycle() const;
    // Writes a lifecycle debug line when lifecycle logging is on; the format's first
    // specifier (%p) is this request, the arguments fill the rest.
    template<typename... Args>
    void logLifecycle(QStringView format, const Args&... args) const
    {
        if (willLogWholeLifecycle())
            YbLogger::logInFileDebug(__FILE__, __LINE__,
                                     platform::format(format, reinterpret_cast<quintptr>(this), args...));
    }
    // Whether the worker, at its end, waits until the watchdog has ended.
    void commWaitTimeoutCheckOver(bool wait);

protected:
    YbCommHttp(std::weak_ptr<YbCommHttpDelegate> delegate, double timeoutSeconds, bool autoRelease);

    // A subclass that is its own delegate answers itself; called when the request starts.
    virtual YbCommHttpDelegate* ownDelegate() { return nullptr; }

private:
    bool isCommunicating() const { return m_phase >= PhaseStarted && m_phase <= PhaseReceiving; }
    std::shared_ptr<YbCommHttpDelegate> delegate() const;

    void cancelComm(std::uint64_t kind);
    void commHttpThrdFunc(std::shared_ptr<YbCommHttp> asyncHold);
    // Builds and runs the transfer; false when the request could not be built.
    bool runTransfer();

    // Events of the transfer, on the worker thread.
    void connectionDidReceiveResponse(const YbHttpURLResponse& response);
    void connectionDidReceiveData(const QByteArray& chunk);
    void connectionDidFinishLoading();
    void connectionDidFailWithError(const platform::Error& error);

    // Steps that run on the main thread while the worker waits.
    void execCancel(std::uint64_t kind);
    void execCreateConnectDidFail();
    void execConnectDidFinish();
    void execConnectDidFail();
    void execCommEnd();
    void execConnectDidReceiveResponse();
    void execConnectDidReceiveData(const QByteArray& chunk);
    // Ends a transfer that is still communicating with the given phase.
    void endCommunication(std::int32_t phase);

    mutable YbMutex m_lock;
    std::weak_ptr<YbCommHttpDelegate> m_delegate;
    const std::uint64_t m_timeoutSeconds;
    const bool m_autoRelease;

    // Guarded by m_lock.
    std::int32_t m_phase = PhaseNew;
    std::int32_t m_timeoutPhase = 0;
    bool m_cancelled = false;
    std::uint64_t m_cancelKind = CancelNone;
    std::uint64_t m_receiveCount = 0;
    std::optional<YbHttpURLResponse> m_response;
    QByteArray m_responseData;
    std::optional<platform::Error> m_connectionError;
    YbCommHttpConnection* m_connection = nullptr; // not owned: the worker's; present while in flight
    std::unique_ptr<YbAutoResetEvent> m_quitEvent;
    std::shared_ptr<YbCommHttp> m_selfHold; // the creator's reference, with autoRelease
    bool m_logLifecycle = false;
    bool m_waitForWatchdog = false;
    bool m_deliverProgress = false;
};
