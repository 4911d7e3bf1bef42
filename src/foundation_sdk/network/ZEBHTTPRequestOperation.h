#pragma once

#include "foundation/network/HTTPRequestOperation.h"

#include "platform/Error.h"
#include "platform/OperationQueue.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

// The operation behind every request of the SDK: the request layer's HTTP request operation
// with an error handler that may replace the error it reports. The handler's answer is the
// operation's error everywhere: it decides between the success and the failure block, it is
// the failure block's argument, and error() answers it (so also a synchronous caller).
//
// Runs like the request layer's operation: started by a queue (or by start()), it sends the
// request on the network thread and, once finished, calls its blocks on its completion queue
// (the main queue unless set). Thread-safe.
//
// A subclass (the download operation) may take the reply as it arrives through the transfer's
// stream and do its own finishing step before the operation counts as finished.
class ZEBHTTPRequestOperation : public platform::Operation {
public:
    using Ptr = std::shared_ptr<ZEBHTTPRequestOperation>;
    using SuccessBlock = std::function<void(const Ptr& operation, const QVariant& responseObject)>;
    using FailureBlock = std::function<void(const Ptr& operation, const platform::Error& error)>;
    using ProgressBlock = HTTPRequestOperation::ProgressBlock;
    // Gets the operation and the request layer's error (none when it reported none), answers
    // the error to report (none for success).
    using ErrorHandler =
        std::function<std::optional<platform::Error>(const Ptr& operation, const std::optional<platform::Error>& error)>;

    static Ptr create(HTTPRequest request);
    // An operation that fails with the error as soon as it starts (a request that could not
    // be built).
    static Ptr createFailed(HTTPRequest request, platform::Error error);
    ~ZEBHTTPRequestOperation() override;

    const HTTPRequest& request() const { return m_transfer->request(); }

    // Configure before the operation starts.
    void setResponseSerializer(std::shared_ptr<const HTTPResponseSerializer> serializer);
    void setCompletionBlockWithSuccess(SuccessBlock success, FailureBlock failure);
    void setCompletionQueue(platform::DispatchQueuePtr queue);
    void setUploadProgressBlock(ProgressBlock block);
    void setDownloadProgressBlock(ProgressBlock block);
    void setErrorHandler(ErrorHandler handler);
    ErrorHandler errorHandler() const;

    std::optional<HTTPResponse> response() const { return m_transfer->response(); }
    QByteArray responseData() const { return m_transfer->responseData(); }
    QString responseString() const { return m_transfer->responseString(); }
    virtual QVariant responseObject() const { return m_transfer->responseObject(); }
    // The request layer's error passed through the error handler, asked anew at every read.
    virtual std::optional<platform::Error> error() const;

    void cancel() override;

    // The user text of a URL-loading error code, from the application's string table; for a
    // code without an entry, the standard text of that number taken as an HTTP status.
    static QString localizedStringForCode(qint64 code);

    // The constructor is for create(); make_shared needs it public.
    ZEBHTTPRequestOperation(HTTPRequestOperation::Ptr transfer);

protected:
    void main() override;
    // Called once the transfer has finished, on the network thread, before the operation
    // counts as finished and before any block is called.
    virtual void transferDidFinish() {}

    const HTTPRequestOperation::Ptr& transfer() const { return m_transfer; }
    Ptr self() const;

private:
    // Runs on the completion queue.
    void deliver();

    const HTTPRequestOperation::Ptr m_transfer;

    mutable std::mutex m_mutex;
    SuccessBlock m_success;                       // guarded by m_mutex
    FailureBlock m_failure;                       // guarded by m_mutex
    ErrorHandler m_errorHandler;                  // guarded by m_mutex
    platform::DispatchQueuePtr m_completionQueue; // guarded by m_mutex
};
