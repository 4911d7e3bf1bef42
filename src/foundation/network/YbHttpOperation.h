#pragma once

#include "foundation/network/HTTPRequest.h"

#include "platform/Error.h"
#include "platform/OperationQueue.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class HTTPRequestOperation;

namespace platform {
class Timer;
}

// One HTTP request as an operation with a watchdog of its own: after the time-out the request
// is cancelled and fails with type 2 whatever the connection does. Any completed load is a
// success (the callback reads the status). Callbacks run on the main thread, each at most once
// and never after cancel(). Started on the main thread, start() returns at once; started on
// another thread, it returns when the operation has ended.
class YbHttpOperation : public platform::Operation {
public:
    using Ptr = std::shared_ptr<YbHttpOperation>;
    using SuccessBlock = std::function<void(const Ptr& operation, const HTTPResponse& response, const QByteArray& data)>;
    using FailBlock = std::function<void(const Ptr& operation, unsigned errorType)>;

    // The error types given to the failure callback.
    enum ErrorType : unsigned {
        FailToCreateConnect = 0,
        HostNotFound = 1,
        TimedOut = 2,
        ServerUnknownError = 3,
        NotConnectedToInternet = 4,
        DNSLookupFailed = 5,
        CannotConnectToHost = 6,
        NetworkConnectionLost = 7,
        HTTPTooManyRedirects = 8,
        ResourceUnavailable = 9,
        RedirectToNonExistentLocation = 10,
        ConnectFailed = 11,
    };

    static Ptr httpOperationWithTimeoutInterval(double seconds);
    // The time-out is the given seconds cut to whole seconds when above 1, otherwise 1.
    explicit YbHttpOperation(double seconds);
    ~YbHttpOperation() override;

    std::uint64_t timeoutInterval() const { return m_timeoutInterval; }

    void setSuccessBlock(SuccessBlock block);
    void setFailBlock(FailBlock block);
    // Drops both callbacks.
    void reset();

    // Configure before start().
    QString targetURL() const;
    void setTargetURL(const QString& url);
    QString method() const;
    void setMethod(const QString& method);
    HTTPHeaderFields dictHTTPFields() const;
    void setDictHTTPFields(const HTTPHeaderFields& fields);
    QByteArray postBody() const;
    void setPostBody(const QByteArray& body);

    std::optional<HTTPResponse> responseHeader() const;
    QByteArray responseData() const;
    // The URL-loading error of a failed load.
    std::optional<platform::Error> errConnectionFail() const;

    void cancel() override;

    static QString descriptionOfError(unsigned errorType);
    static unsigned httpOperationErrorWithNSError(const platform::Error& error);

protected:
    // Hooks, empty by default: before the connection starts, before a callback would be called.
    virtual void willStartConnection() {}
    virtual void willExecSuccessBlock() {}
    virtual void willExecFailBlock() {}

    void main() override;

private:
    Ptr self();
    // Main thread.
    void execConnectDidFinish(const HTTPResponse& response, const QByteArray& data);
    void execConnectDidFailForErr(unsigned errorType);
    void checkHttpTimeout();
    void complete();
    void stopWatchdog();

    const std::uint64_t m_timeoutInterval;

    mutable std::mutex m_mutex;
    SuccessBlock m_successBlock;                           // guarded by m_mutex
    FailBlock m_failBlock;                                 // guarded by m_mutex
    QString m_targetURL = QStringLiteral("");              // guarded by m_mutex
    QString m_method = QStringLiteral("");                 // guarded by m_mutex
    HTTPHeaderFields m_dictHTTPFields;                     // guarded by m_mutex
    QByteArray m_postBody;                                 // guarded by m_mutex
    std::optional<HTTPResponse> m_responseHeader;          // guarded by m_mutex
    QByteArray m_responseData;                             // guarded by m_mutex
    std::optional<platform::Error> m_errConnectionFail;    // guarded by m_mutex
    std::shared_ptr<HTTPRequestOperation> m_connection;    // guarded by m_mutex
    std::unique_ptr<platform::Timer> m_timeoutCheck;       // guarded by m_mutex
};
