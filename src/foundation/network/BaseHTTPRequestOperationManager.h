#pragma once

#include "foundation/network/HTTPRequestOperation.h"
#include "foundation/network/JSONRequestSerializer.h"

#include "platform/DispatchQueue.h"
#include "platform/Error.h"
#include "platform/OperationQueue.h"

#include <QString>
#include <QUrl>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

// The base of the application's REST request managers. Paths resolve against the base URL
// (whose path counts as a folder); parameters go into the query for GET, HEAD and DELETE and
// into a JSON body otherwise; cookies are never handled automatically (callers put the session
// cookie into the header fields through a header block); certificates are verified.
//
// Asynchronous verbs return the operation at once, already queued; at most 2 operations of one
// manager run at a time. Their blocks run on the main queue. A failed request is logged before
// its failure block runs, and a cancelled one calls no block at all.
//
// Synchronous verbs block the calling thread, which must not be the main thread (nor the
// network thread), and return the finished operation; they are not held back by the limit of
// 2. Their blocks, when given, are queued on the main queue as they are and may run after the
// call returned.
//
// Destroying the manager cancels every operation it queued. Thread-safe once configured.
class BaseHTTPRequestOperationManager {
public:
    using OperationPtr = HTTPRequestOperation::Ptr;
    using HeaderBlock = std::function<HTTPHeaderFields(const HTTPHeaderFields& fields)>;
    using SuccessBlock = HTTPRequestOperation::SuccessBlock;
    using HeadSuccessBlock = std::function<void(const OperationPtr& operation)>;
    using FailureBlock = HTTPRequestOperation::FailureBlock;
    using ProgressBlock = HTTPRequestOperation::ProgressBlock;
    using ConstructingBodyBlock = JSONRequestSerializer::ConstructingBodyBlock;
    using ErrorOut = std::optional<platform::Error>*;

    static constexpr int kMaxConcurrentOperationCount = 2;
    // The domain of the errors that request managers make themselves.
    static inline const QString BaseHTTPRequestOperationManagerErrorDomain =
        QStringLiteral("tovane.network.BaseHTTPRequestOperationManagerErrorDomain");

    explicit BaseHTTPRequestOperationManager(const QUrl& baseURL = QUrl());
    virtual ~BaseHTTPRequestOperationManager();
    BaseHTTPRequestOperationManager(const BaseHTTPRequestOperationManager&) = delete;
    BaseHTTPRequestOperationManager& operator=(const BaseHTTPRequestOperationManager&) = delete;

    // A base URL made from configured host text: "https://" goes in front of a text that starts
    // with neither "http://" nor "https://".
    static QUrl baseURLFromHost(const QString& host);

    const QUrl& baseURL() const { return m_baseURL; }
    // The base URL with the scheme "https"; an empty URL without a base URL.
    QUrl secureBaseURL() const;

    JSONRequestSerializer& requestSerializer() { return m_requestSerializer; }
    const JSONRequestSerializer& requestSerializer() const { return m_requestSerializer; }
    std::shared_ptr<const HTTPResponseSerializer> responseSerializer() const { return m_responseSerializer; }
    void setResponseSerializer(std::shared_ptr<const HTTPResponseSerializer> serializer);
    platform::OperationQueue& operationQueue() { return m_operationQueue; }

    // Asynchronous verbs.
    OperationPtr GET(const QString& path, const QVariant& parameters, const HeaderBlock& header,
                     SuccessBlock success, FailureBlock failure);
    OperationPtr GET(const QString& path, const QVariant& parameters, SuccessBlock success, FailureBlock failure)
    {
        return GET(path, parameters, HeaderBlock(), std::move(success), std::move(failure));
    }
    OperationPtr HEAD(const QString& path, const QVariant& parameters, const HeaderBlock& header,
                      HeadSuccessBlock success, FailureBlock failure);
    OperationPtr HEAD(const QString& path, const QVariant& parameters, HeadSuccessBlock success, FailureBlock failure)
    {
        return HEAD(path, parameters, HeaderBlock(), std::move(success), std::move(failure));
    }
    OperationPtr POST(const QString& path, const QVariant& parameters, const HeaderBlock& header,
                      SuccessBlock success, FailureBlock failure);
    OperationPtr POST(const QString& path, const QVariant& parameters, SuccessBlock success, FailureBlock failure)
    {
        return POST(path, parameters, HeaderBlock(), std::move(success), std::move(failure));
    }
    OperationPtr POST(const QString& path, const QVariant& parameters, const HeaderBlock& header,
                      const ConstructingBodyBlock& body, SuccessBlock success, FailureBlock failure);
    OperationPtr POST(const QString& path, const QVariant& parameters, const ConstructingBodyBlock& body,
                      SuccessBlock success, FailureBlock failure)
    {
        return POST(path, parameters, HeaderBlock(), body, std::move(success), std::move(failure));
    }
    OperationPtr POST(const QString& path, const QVariant& parameters, const HeaderBlock& header,
                      const ConstructingBodyBlock& body, ProgressBlock uploadProgress, SuccessBlock success,
                      FailureBlock failure);
    OperationPtr POST(const QString& path, const QVariant& parameters, const ConstructingBodyBlock& body,
                      ProgressBlock uploadProgress, SuccessBlock success, FailureBlock failure)
    {
        return POST(path, parameters, HeaderBlock(), body, std::move(uploadProgress), std::move(success), std::move(failure));
    }
    OperationPtr PUT(const QString& path, const QVariant& parameters, const HeaderBlock& header,
                     SuccessBlock success, FailureBlock failure);
    OperationPtr PUT(const QString& path, const QVariant& parameters, SuccessBlock success, FailureBlock failure)
    {
        return PUT(path, parameters, HeaderBlock(), std::move(success), std::move(failure));
    }
    OperationPtr PATCH(const QString& path, const QVariant& parameters, const HeaderBlock& header,
                       SuccessBlock success, FailureBlock failure);
    OperationPtr PATCH(const QString& path, const QVariant& parameters, SuccessBlock success, FailureBlock failure)
    {
        return PATCH(path, parameters, HeaderBlock(), std::move(success), std::move(failure));
    }
    OperationPtr DELETE(const QString& path, const QVariant& parameters, const HeaderBlock& header,
                        SuccessBlock success, FailureBlock failure);
    OperationPtr DELETE(const QString& path, const QVariant& parameters, SuccessBlock success, FailureBlock failure)
    {
        return DELETE(path, parameters, HeaderBlock(), std::move(success), std::move(failure));
    }
    // A GET whose response object is the raw body bytes (a QByteArray).
    OperationPtr DOWNLOAD(const QString& path, const QVariant& parameters, ProgressBlock downloadProgress,
                          const HeaderBlock& header, SuccessBlock success, FailureBlock failure);
    OperationPtr DOWNLOAD(const QString& path, const QVariant& parameters, ProgressBlock downloadProgress,
                          SuccessBlock success, FailureBlock failure)
    {
        return DOWNLOAD(path, parameters, std::move(downloadProgress), HeaderBlock(), std::move(success), std::move(failure));
    }

    // Synchronous verbs, general forms (blocks may be empty).
    OperationPtr GETSynchronous(const QString& path, const QVariant& parameters, const HeaderBlock& header,
                                SuccessBlock success, FailureBlock failure, ErrorOut error);
    OperationPtr HEADSynchronous(const QString& path, const QVariant& parameters, const HeaderBlock& header,
                                 HeadSuccessBlock success, FailureBlock failure, ErrorOut error);
    OperationPtr POSTSynchronous(const QString& path, const QVariant& parameters, const HeaderBlock& header,
                                 SuccessBlock success, FailureBlock failure, ErrorOut error);
    OperationPtr POSTSynchronous(const QString& path, const QVariant& parameters, const HeaderBlock& header,
                                 const ConstructingBodyBlock& body, SuccessBlock success, FailureBlock failure,
                                 ErrorOut error);
    OperationPtr POSTSynchronous(const QString& path, const QVariant& parameters, const HeaderBlock& header,
                                 const ConstructingBodyBlock& body, ProgressBlock uploadProgress,
                                 SuccessBlock success, FailureBlock failure, ErrorOut error);
    OperationPtr PUTSynchronous(const QString& path, const QVariant& parameters, const HeaderBlock& header,
                                SuccessBlock success, FailureBlock failure, ErrorOut error);
    OperationPtr PATCHSynchronous(const QString& path, const QVariant& parameters, const HeaderBlock& header,
                                  SuccessBlock success, FailureBlock failure, ErrorOut error);
    OperationPtr DELETESynchronous(const QString& path, const QVariant& parameters, const HeaderBlock& header,
                                   SuccessBlock success, FailureBlock failure, ErrorOut error);
    OperationPtr DOWNLOADSynchronous(const QString& path, const QVariant& parameters, const HeaderBlock& header,
                                     ProgressBlock downloadProgress, SuccessBlock success, FailureBlock failure,
                                     ErrorOut error);

    // Synchronous verbs, the forms the features use (no blocks).
    OperationPtr GETSynchronous(const QString& path, const QVariant& parameters, const HeaderBlock& header, ErrorOut error)
    {
        return GETSynchronous(path, parameters, header, nullptr, nullptr, error);
    }
    OperationPtr GETSynchronous(const QString& path, const QVariant& parameters, ErrorOut error)
    {
        return GETSynchronous(path, parameters, HeaderBlock(), error);
    }
    // The same with the reply judged and parsed by `serializer` instead of the manager's (one
    // that takes more statuses for answers).
    OperationPtr GETSynchronous(const QString& path, const QVariant& parameters, const HeaderBlock& header,
                                std::shared_ptr<const HTTPResponseSerializer> serializer, ErrorOut error);
    OperationPtr HEADSynchronous(const QString& path, const QVariant& parameters, const HeaderBlock& header, ErrorOut error)
    {
        return HEADSynchronous(path, parameters, header, nullptr, nullptr, error);
    }
    OperationPtr HEADSynchronous(const QString& path, const QVariant& parameters, ErrorOut error)
    {
        return HEADSynchronous(path, parameters, HeaderBlock(), error);
    }
    OperationPtr POSTSynchronous(const QString& path, const QVariant& parameters, const HeaderBlock& header, ErrorOut error)
    {
        return POSTSynchronous(path, parameters, header, SuccessBlock(), FailureBlock(), error);
    }
    OperationPtr POSTSynchronous(const QString& path, const QVariant& parameters, ErrorOut error)
    {
        return POSTSynchronous(path, parameters, HeaderBlock(), error);
    }
    OperationPtr POSTSynchronous(const QString& path, const QVariant& parameters, const HeaderBlock& header,
                                 const ConstructingBodyBlock& body, ErrorOut error)
    {
        return POSTSynchronous(path, parameters, header, body, SuccessBlock(), FailureBlock(), error);
    }
    OperationPtr POSTSynchronous(const QString& path, const QVariant& parameters, const HeaderBlock& header,
                                 const ConstructingBodyBlock& body, ProgressBlock uploadProgress, ErrorOut error)
    {
        return POSTSynchronous(path, parameters, header, body, std::move(uploadProgress), SuccessBlock(), FailureBlock(), error);
    }
    OperationPtr PUTSynchronous(const QString& path, const QVariant& parameters, const HeaderBlock& header, ErrorOut error)
    {
        return PUTSynchronous(path, parameters, header, nullptr, nullptr, error);
    }
    OperationPtr PUTSynchronous(const QString& path, const QVariant& parameters, ErrorOut error)
    {
        return PUTSynchronous(path, parameters, HeaderBlock(), error);
    }
    OperationPtr PATCHSynchronous(const QString& path, const QVariant& parameters, const HeaderBlock& header, ErrorOut error)
    {
        return PATCHSynchronous(path, parameters, header, nullptr, nullptr, error);
    }
    OperationPtr PATCHSynchronous(const QString& path, const QVariant& parameters, ErrorOut error)
    {
        return PATCHSynchronous(path, parameters, HeaderBlock(), error);
    }
    OperationPtr DELETESynchronous(const QString& path, const QVariant& parameters, const HeaderBlock& header, ErrorOut error)
    {
        return DELETESynchronous(path, parameters, header, nullptr, nullptr, error);
    }
    OperationPtr DELETESynchronous(const QString& path, const QVariant& parameters, ErrorOut error)
    {
        return DELETESynchronous(path, parameters, HeaderBlock(), error);
    }
    // Note the argument order, progress before header, as the features call it.
    OperationPtr DOWNLOADSynchronous(const QString& path, const QVariant& parameters, ProgressBlock downloadProgress,
                                     const HeaderBlock& header, ErrorOut error)
    {
        return DOWNLOADSynchronous(path, parameters, header, std::move(downloadProgress), nullptr, nullptr, error);
    }
    OperationPtr DOWNLOADSynchronous(const QString& path, const QVariant& parameters, ProgressBlock downloadProgress,
                                     ErrorOut error)
    {
        return DOWNLOADSynchronous(path, parameters, std::move(downloadProgress), HeaderBlock(), error);
    }

    // A new operation for the request with the manager's serializer, not yet queued. Its
    // failure path logs the request and keeps a cancellation from the caller's failure block.
    OperationPtr HTTPRequestOperationWithRequest(HTTPRequest request, SuccessBlock success, FailureBlock failure);

    // Runs the request on the network thread while the caller waits, and returns the finished
    // operation; the error (transport, status or parsing) goes to `error` when given. The
    // blocks are the operation's as they are: no log step or cancellation filter of their own.
    OperationPtr HTTPRequestOperationWithRequestSynchronous(HTTPRequest request, ProgressBlock downloadProgress,
                                                            ProgressBlock uploadProgress,
                                                            std::shared_ptr<const HTTPResponseSerializer> serializer,
                                                            SuccessBlock success, FailureBlock failure, ErrorOut error);
    OperationPtr HTTPRequestOperationWithRequestSynchronous(HTTPRequest request, SuccessBlock success,
                                                            FailureBlock failure, ErrorOut error)
    {
        return HTTPRequestOperationWithRequestSynchronous(std::move(request), nullptr, nullptr, responseSerializer(),
                                                          std::move(success), std::move(failure), error);
    }
    OperationPtr HTTPRequestOperationWithRequestSynchronous(HTTPRequest request, ErrorOut error)
    {
        return HTTPRequestOperationWithRequestSynchronous(std::move(request), nullptr, nullptr, error);
    }

private:
    struct Call {
        QString method;
        QString path;
        QVariant parameters;
        HeaderBlock header;
        const ConstructingBodyBlock* body = nullptr; // multipart when set
    };

    // The request of a verb: URL resolved, serializer applied, header block applied. A request
    // that cannot be built becomes an operation that fails with the reason.
    platform::Result<HTTPRequest> buildRequest(const Call& call) const;
    OperationPtr enqueue(const Call& call, SuccessBlock success, FailureBlock failure,
                         std::shared_ptr<const HTTPResponseSerializer> serializer = nullptr,
                         ProgressBlock uploadProgress = nullptr, ProgressBlock downloadProgress = nullptr);
    OperationPtr runSynchronous(const Call& call, std::shared_ptr<const HTTPResponseSerializer> serializer,
                                ProgressBlock uploadProgress, ProgressBlock downloadProgress, SuccessBlock success,
                                FailureBlock failure, ErrorOut error);
    static SuccessBlock headSuccess(HeadSuccessBlock success);
    // Logs the failed request, then calls the block unless the request was cancelled.
    static FailureBlock loggedFailure(FailureBlock failure);
    static HTTPRequest attemptedRequest(const Call& call);
    // Starts the operation alone, waits for it, fills the error out-parameter and logs.
    OperationPtr waitFor(OperationPtr operation, SuccessBlock success, FailureBlock failure, ErrorOut error);

    QUrl m_baseURL;
    JSONRequestSerializer m_requestSerializer;
    std::shared_ptr<const HTTPResponseSerializer> m_responseSerializer;
    platform::OperationQueue m_operationQueue;
};
