#pragma once

#include "foundation/network/HTTPRequest.h"
#include "foundation/network/HTTPResponseSerializer.h"

#include "platform/DispatchQueue.h"
#include "platform/Error.h"
#include "platform/OperationQueue.h"

#include <QByteArray>
#include <QList>
#include <QSslError>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class QNetworkReply;

namespace platform {
class Timer;
}

// One HTTP request as an operation: started by a manager's queue (or on its own by a
// synchronous runner), it sends the request on the network thread, reads the reply through its
// response serializer, finishes, and then calls its success or failure block on its completion
// queue (the main queue unless set otherwise). Cancelling fails it with URL error -999; once
// finished, a cancellation still keeps the success block from running. The result (response,
// data, object, error) is readable from any thread once the operation has finished.
class HTTPRequestOperation final : public platform::Operation {
public:
    using Ptr = std::shared_ptr<HTTPRequestOperation>;
    using SuccessBlock = std::function<void(const Ptr& operation, const QVariant& responseObject)>;
    using FailureBlock = std::function<void(const Ptr& operation, const platform::Error& error)>;
    // Bytes in this report, bytes so far, bytes expected (-1 when unknown).
    using ProgressBlock = std::function<void(qint64 bytes, qint64 totalBytes, qint64 totalBytesExpected)>;

    static Ptr create(HTTPRequest request);
    // An operation that fails with the error as soon as it starts, without sending anything:
    // a request that could not be built still reaches the caller's failure path.
    static Ptr createFailed(HTTPRequest request, platform::Error error);
    explicit HTTPRequestOperation(HTTPRequest request);
    ~HTTPRequestOperation() override;

    const HTTPRequest& request() const { return m_request; }

    // Configure before the operation starts.
    void setResponseSerializer(std::shared_ptr<const HTTPResponseSerializer> serializer);
    void setCompletionBlockWithSuccess(SuccessBlock success, FailureBlock failure);
    void setCompletionQueue(platform::DispatchQueuePtr queue);
    // Progress blocks run on the main queue.
    void setUploadProgressBlock(ProgressBlock block);
    void setDownloadProgressBlock(ProgressBlock block);

    // A download's way of taking the reply as it arrives instead of having it kept in memory:
    // with a stream set, responseData() stays empty and the response serializer judges the
    // reply without its body. Each function runs on the network thread.
    struct Stream {
        // Header fields for the next sending, over the request's own (a resumed download asks
        // for the missing bytes with a Range); asked again at every sending, also after resume().
        std::function<HTTPHeaderFields()> headerFields;
        // The reply's status and header fields, once per sending, before its first chunk.
        std::function<void(const HTTPResponse&)> response;
        // Each chunk of the body as it arrives.
        std::function<void(const QByteArray&)> data;
    };
    void setStream(Stream stream);

    // The reply's status and header fields; none before a reply arrived (or when none came).
    std::optional<HTTPResponse> response() const;
    QByteArray responseData() const;
    // The reply body as UTF-8 text; a null text without a body.
    QString responseString() const;
    // What the response serializer made of the body: parsed JSON, raw bytes, or nothing.
    QVariant responseObject() const;
    // The transport failure, else the serializer's verdict; none when the request succeeded.
    std::optional<platform::Error> error() const;

    void cancel() override;
    // Drops the running transfer and keeps the operation waiting; resume() sends it again.
    void pause();
    void resume();
    bool isPaused() const;

    // The user text of a URL-loading error code, from the application's string table; for a
    // code without an entry, the standard text of that number taken as an HTTP status.
    static QString localizedStringForCode(qint64 code);
    // The standard text of an HTTP status code ("not found" for 404).
    static QString localizedStringForStatusCode(int statusCode);

protected:
    void main() override;

private:
    struct Result {
        std::optional<HTTPResponse> response;
        QByteArray data;
        QVariant object;
        std::optional<platform::Error> error;

        static Result failed(platform::Error error)
        {
            Result result;
            result.error = std::move(error);
            return result;
        }
    };

    Ptr self();
    // The methods below run on the network thread.
    void send();
    void onReplyFinished();
    void onReadyRead();
    // Hands the reply's head to the stream once per sending.
    void streamResponse();
    void onProgress(bool upload, qint64 done, qint64 total);
    void onTimeout();
    void complete(Result result);
    // Runs on the completion queue.
    void deliver();

    const HTTPRequest m_request;
    std::optional<platform::Error> m_preflightError;

    mutable std::mutex m_mutex;
    std::shared_ptr<const HTTPResponseSerializer> m_serializer; // guarded by m_mutex
    SuccessBlock m_success;                                     // guarded by m_mutex
    FailureBlock m_failure;                                     // guarded by m_mutex
    ProgressBlock m_uploadProgress;                             // guarded by m_mutex
    ProgressBlock m_downloadProgress;                           // guarded by m_mutex
    platform::DispatchQueuePtr m_completionQueue;               // guarded by m_mutex
    Result m_result;                                            // guarded by m_mutex
    bool m_paused = false;                                      // guarded by m_mutex
    Stream m_stream;                                            // guarded by m_mutex

    // Network thread only.
    QNetworkReply* m_reply = nullptr; // owned; deleted on the network thread
    std::unique_ptr<platform::Timer> m_timeout;
    bool m_timedOut = false;
    QList<QSslError> m_sslErrors;
    qint64 m_uploaded = 0;
    qint64 m_downloaded = 0;
    Stream m_sendingStream; // the stream of this sending
    bool m_streamedResponse = false;
};
