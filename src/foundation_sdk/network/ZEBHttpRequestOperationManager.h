#pragma once

#include "foundation_sdk/network/ZEBHTTPRequestOperation.h"

#include "foundation/network/HTTPResponseSerializer.h"
#include "foundation/network/JSONRequestSerializer.h"

#include "platform/OperationQueue.h"

#include <QUrl>
#include <QVariant>
#include <QVariantMap>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

namespace zeb::detail {
class RunningRequests;
struct RequestKey;
} // namespace zeb::detail

// The SDK's request manager: REST verbs for paths relative to a base URL (which counts as a
// folder), each with an optional header block, asynchronous (blocks on the main queue, the
// operation returned at once) or synchronous (the finished operation returned, the error in
// an out-parameter).
//
// Duplicate asynchronous requests are joined: while a GET, HEAD, PUT or DELETE runs, the same
// request again (same method, URL, header fields, body and reply parsing) is not sent; its
// blocks are attached to the running one and called with its result, after the blocks of
// those that came before, and the caller gets the running operation. POST and PATCH requests,
// requests without blocks and synchronous requests are always sent.
//
// Certificates are verified. At most 2 operations of one manager run at a time; destroying the
// manager cancels them (a cancelled request calls no block). Every request passes the handle
// pool's before-request hook; every failed one is logged (zeb_HTTPRequestErrorLog) before any
// failure block runs. Thread-safe once configured.
class ZEBHttpRequestOperationManager {
public:
    using OperationPtr = ZEBHTTPRequestOperation::Ptr;
    // Gets the header fields as the request serializer set them; answers all the fields to send.
    using HeaderBlock = std::function<HTTPHeaderFields(const HTTPHeaderFields& fields)>;
    using SuccessBlock = ZEBHTTPRequestOperation::SuccessBlock;
    using HeadSuccessBlock = std::function<void(const OperationPtr& operation)>;
    using FailureBlock = ZEBHTTPRequestOperation::FailureBlock;
    using ProgressBlock = ZEBHTTPRequestOperation::ProgressBlock;
    using ConstructingBodyBlock = JSONRequestSerializer::ConstructingBodyBlock;
    using ErrorHandler = ZEBHTTPRequestOperation::ErrorHandler;
    using ErrorOut = std::optional<platform::Error>*;

    static constexpr int kMaxConcurrentOperationCount = 2;

    explicit ZEBHttpRequestOperationManager(const QUrl& baseURL = QUrl());
    virtual ~ZEBHttpRequestOperationManager();
    ZEBHttpRequestOperationManager(const ZEBHttpRequestOperationManager&) = delete;
    ZEBHttpRequestOperationManager& operator=(const ZEBHttpRequestOperationManager&) = delete;

    const QUrl& baseURL() const { return m_baseURL; }
    // The base URL with the scheme "https" (only the scheme changes); empty without a base URL.
    QUrl secureBaseURL() const;

    JSONRequestSerializer& requestSerializer() { return m_requestSerializer; }
    std::shared_ptr<const HTTPResponseSerializer> responseSerializer() const { return m_responseSerializer; }
    void setResponseSerializer(std::shared_ptr<const HTTPResponseSerializer> serializer);
    platform::OperationQueue& operationQueue() { return m_operationQueue; }
    // The joinable requests whose callers have not been answered yet. An operation leaves the
    // queue before its answer reaches the main queue; until then the same request joins it.
    std::size_t unansweredRequestCount() const;
    // Handed to every operation the manager makes.
    const ErrorHandler& errorHandler() const { return m_errorHandler; }
    void setErrorHandler(ErrorHandler handler) { m_errorHandler = std::move(handler); }
    // Values for URL templates; the manager itself does not read them.
    QVariantMap& bindArgumentsDictionary() { return m_bindArgumentsDictionary; }

    // Asynchronous verbs.
    OperationPtr GET(const QString& path, const QVariant& parameters, const HeaderBlock& header, SuccessBlock success,
                     FailureBlock failure);
    OperationPtr HEAD(const QString& path, const QVariant& parameters, const HeaderBlock& header,
                      HeadSuccessBlock success, FailureBlock failure);
    OperationPtr POST(const QString& path, const QVariant& parameters, const HeaderBlock& header, SuccessBlock success,
                      FailureBlock failure);
    OperationPtr POST(const QString& path, const QVariant& parameters, const HeaderBlock& header,
                      const ConstructingBodyBlock& body, SuccessBlock success, FailureBlock failure);
    OperationPtr POST(const QString& path, const QVariant& parameters, const HeaderBlock& header,
                      const ConstructingBodyBlock& body, ProgressBlock uploadProgress, SuccessBlock success,
                      FailureBlock failure);
    OperationPtr PUT(const QString& path, const QVariant& parameters, const HeaderBlock& header, SuccessBlock success,
                     FailureBlock failure);
    OperationPtr PATCH(const QString& path, const QVariant& parameters, const HeaderBlock& header, SuccessBlock success,
                       FailureBlock failure);
    OperationPtr DELETE(const QString& path, const QVariant& parameters, const HeaderBlock& header, SuccessBlock success,
                        FailureBlock failure);
    // A GET whose response object is the raw body (a QByteArray).
    OperationPtr DOWNLOAD(const QString& path, const QVariant& parameters, ProgressBlock downloadProgress,
                          const HeaderBlock& header, SuccessBlock success, FailureBlock failure);

    // The same without a header block.
    OperationPtr GET(const QString& path, const QVariant& parameters, SuccessBlock success, FailureBlock failure);
    OperationPtr HEAD(const QString& path, const QVariant& parameters, HeadSuccessBlock success, FailureBlock failure);
    OperationPtr POST(const QString& path, const QVariant& parameters, SuccessBlock success, FailureBlock failure);
    OperationPtr POST(const QString& path, const QVariant& parameters, const ConstructingBodyBlock& body,
                      SuccessBlock success, FailureBlock failure);
    OperationPtr POST(const QString& path, const QVariant& parameters, const ConstructingBodyBlock& body,
                      ProgressBlock uploadProgress, SuccessBlock success, FailureBlock failure);
    OperationPtr PUT(const QString& path, const QVariant& parameters, SuccessBlock success, FailureBlock failure);
    OperationPtr PATCH(const QString& path, const QVariant& parameters, SuccessBlock success, FailureBlock failure);
    OperationPtr DELETE(const QString& path, const QVariant& parameters, SuccessBlock success, FailureBlock failure);
    OperationPtr DOWNLOAD(const QString& path, const QVariant& parameters, ProgressBlock downloadProgress,
                          SuccessBlock success, FailureBlock failure);

    // Synchronous verbs: block the calling thread until the request has finished. Call them
    // from a background queue, never the main thread.
    OperationPtr GETSynchronous(const QString& path, const QVariant& parameters, const HeaderBlock& header, ErrorOut error);
    OperationPtr HEADSynchronous(const QString& path, const QVariant& parameters, const HeaderBlock& header, ErrorOut error);
    OperationPtr POSTSynchronous(const QString& path, const QVariant& parameters, const HeaderBlock& header, ErrorOut error);
    OperationPtr POSTSynchronous(const QString& path, const QVariant& parameters, const HeaderBlock& header,
                                 const ConstructingBodyBlock& body, ErrorOut error);
    OperationPtr POSTSynchronous(const QString& path, const QVariant& parameters, const HeaderBlock& header,
                                 const ConstructingBodyBlock& body, ProgressBlock uploadProgress, ErrorOut error);
    OperationPtr PUTSynchronous(const QString& path, const QVariant& parameters, const HeaderBlock& header, ErrorOut error);
    OperationPtr PATCHSynchronous(const QString& path, const QVariant& parameters, const HeaderBlock& header, ErrorOut error);
    OperationPtr DELETESynchronous(const QString& path, const QVariant& parameters, const HeaderBlock& header, ErrorOut error);
    OperationPtr DOWNLOADSynchronous(const QString& path, const QVariant& parameters, ProgressBlock downloadProgress,
                                     const HeaderBlock& header, ErrorOut error);

    OperationPtr GETSynchronous(const QString& path, const QVariant& parameters, ErrorOut error);
    OperationPtr HEADSynchronous(const QString& path, const QVariant& parameters, ErrorOut error);
    OperationPtr POSTSynchronous(const QString& path, const QVariant& parameters, ErrorOut error);
    OperationPtr POSTSynchronous(const QString& path, const QVariant& parameters, const ConstructingBodyBlock& body,
                                 ErrorOut error);
    OperationPtr POSTSynchronous(const QString& path, const QVariant& parameters, const ConstructingBodyBlock& body,
                                 ProgressBlock uploadProgress, ErrorOut error);
    OperationPtr PUTSynchronous(const QString& path, const QVariant& parameters, ErrorOut error);
    OperationPtr PATCHSynchronous(const QString& path, const QVariant& parameters, ErrorOut error);
    OperationPtr DELETESynchronous(const QString& path, const QVariant& parameters, ErrorOut error);
    OperationPtr DOWNLOADSynchronous(const QString& path, const QVariant& parameters, ProgressBlock downloadProgress,
                                     ErrorOut error);

    // The operation for a request read with the serializer: a new one, or the running one it
    // joined (when blocks are given). Not queued.
    OperationPtr HTTPRequestOperationWithRequest(const HTTPRequest& request,
                                                 std::shared_ptr<const HTTPResponseSerializer> serializer,
                                                 SuccessBlock success, FailureBlock failure);
    // Queues the operation unless it is finished, cancelled, running or queued already.
    void addOperation(const OperationPtr& operation);

    // Runs the request alone while the caller waits; never joins, calls no block. Logs a
    // failure (or a missing response) and returns the finished operation.
    OperationPtr HTTPRequestOperationWithRequestSynchronous(const HTTPRequest& request, ProgressBlock downloadProgress,
                                                            ProgressBlock uploadProgress,
                                                            std::shared_ptr<const HTTPResponseSerializer> serializer,
                                                            ErrorOut error);
    OperationPtr HTTPRequestOperationWithRequestSynchronous(const HTTPRequest& request, ErrorOut error);

    // The serializer of DOWNLOAD: the response object is the body as it came.
    static std::shared_ptr<const HTTPResponseSerializer> plainDataSerializer();

protected:
    struct Call {
        QString method;
        QString path;
        QVariant parameters;
        const HeaderBlock* header = nullptr;
        const ConstructingBodyBlock* body = nullptr; // multipart when set
    };

    // The request of a verb: URL resolved, serializer applied, then the header block. Fails
    // when the URL text or the parameters cannot make a request.
    platform::Result<HTTPRequest> buildRequest(const Call& call) const;
    // Queues the operation of a built request; a request that could not be built becomes an
    // operation that fails with the reason.
    OperationPtr enqueue(const platform::Result<HTTPRequest>& request, const Call& call,
                         std::shared_ptr<const HTTPResponseSerializer> serializer, SuccessBlock success,
                         FailureBlock failure);
    // The synchronous runner for a built request, or an operation failing with the reason.
    OperationPtr runSynchronous(const platform::Result<HTTPRequest>& request, const Call& call,
                                std::shared_ptr<const HTTPResponseSerializer> serializer,
                                ProgressBlock downloadProgress, ProgressBlock uploadProgress, ErrorOut error);

private:
    OperationPtr startVerb(const Call& call, std::shared_ptr<const HTTPResponseSerializer> serializer,
                           SuccessBlock success, FailureBlock failure);
    OperationPtr runVerb(const Call& call, std::shared_ptr<const HTTPResponseSerializer> serializer,
                         ProgressBlock downloadProgress, ProgressBlock uploadProgress, ErrorOut error);
    // The fan-out of a finished operation, on its completion queue (the main queue).
    static void handleCompletion(const std::shared_ptr<zeb::detail::RunningRequests>& runningTasks,
                                 const zeb::detail::RequestKey& key, const OperationPtr& operation,
                                 const QVariant& responseObject, const SuccessBlock& success,
                                 const FailureBlock& failure, const std::optional<platform::Error>& error);
    OperationPtr makeOperation(const HTTPRequest& request, std::shared_ptr<const HTTPResponseSerializer> serializer) const;
    // An operation that reports why its request could not be built.
    OperationPtr failedOperation(const Call& call, const platform::Error& error) const;
    void wireCompletion(const OperationPtr& operation, const zeb::detail::RequestKey& key, SuccessBlock success,
                        FailureBlock failure) const;
    // Starts the operation, waits for it, fills the error out-parameter and logs a failure.
    static OperationPtr runAlone(const OperationPtr& operation, ErrorOut error);

    QUrl m_baseURL;
    JSONRequestSerializer m_requestSerializer;
    std::shared_ptr<const HTTPResponseSerializer> m_responseSerializer;
    ErrorHandler m_errorHandler;
    QVariantMap m_bindArgumentsDictionary;
    // Shared with the completions of the operations, which may outlive the manager.
    const std::shared_ptr<zeb::detail::RunningRequests> m_runningTasks;
    platform::OperationQueue m_operationQueue;
};
