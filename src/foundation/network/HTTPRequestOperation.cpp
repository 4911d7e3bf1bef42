#include "foundation/network/HTTPRequestOperation.h"

#include "foundation/detail/NetworkSession.h"
#include "foundation/detail/ReplyErrors.h"
#include "foundation/network/ReplyHeaderFields.h"
#include "foundation/network/URLErrors.h"

#include "platform/Timer.h"

#include <QFileInfo>
#include <QNetworkReply>

#include <chrono>
#include <cmath>

using foundation::detail::NetworkSession;

namespace {

std::chrono::milliseconds timeoutOf(const HTTPRequest& request)
{
    const double seconds = request.timeoutInterval > 0 ? request.timeoutInterval : 60.0;
    return std::chrono::milliseconds(std::llround(seconds * 1000.0));
}

HTTPResponse responseOf(QNetworkReply* reply, const QUrl& requestUrl)
{
    HTTPResponse response;
    response.url = reply->url().isEmpty() ? requestUrl : reply->url();
    response.statusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Repeated fields (Set-Cookie among them) keep every value, as one field would.
    response.headerFields = headerFieldsOfRawHeaders(reply->rawHeaderPairs());
    return response;
}

} // namespace

HTTPRequestOperation::Ptr HTTPRequestOperation::create(HTTPRequest request)
{
    return std::make_shared<HTTPRequestOperation>(std::move(request));
}

HTTPRequestOperation::Ptr HTTPRequestOperation::createFailed(HTTPRequest request, platform::Error error)
{
    auto operation = create(std::move(request));
    operation->m_preflightError = std::move(error);
    return operation;
}

HTTPRequestOperation::HTTPRequestOperation(HTTPRequest request)
    : m_request(std::move(request))
    , m_serializer(std::make_shared<JSONResponseSerializer>())
    , m_completionQueue(platform::DispatchQueue::main())
{
}

HTTPRequestOperation::~HTTPRequestOperation()
{
    // The last holder let go while the transfer ran: the reply belongs to the network thread.
    if (QNetworkReply* reply = m_reply) {
        QMetaObject::invokeMethod(reply, [reply] {
            reply->disconnect();
            reply->abort();
            reply->deleteLater();
        }, Qt::QueuedConnection);
    }
    if (m_timeout) {
        // Stopping is thread-safe; the timer object itself may go anywhere.
        m_timeout->stop();
    }
}

HTTPRequestOperation::Ptr HTTPRequestOperation::self()
{
    return std::static_pointer_cast<HTTPRequestOperation>(shared_from_this());
}

void HTTPRequestOperation::setResponseSerializer(std::shared_ptr<const HTTPResponseSerializer> serializer)
{
    std::lock_guard lock(m_mutex);
    m_serializer = std::move(serializer);
}

void HTTPRequestOperation::setCompletionBlockWithSuccess(SuccessBlock success, FailureBlock failure)
{
    std::lock_guard lock(m_mutex);
    m_success = std::move(success);
    m_failure = std::move(failure);
}

void HTTPRequestOperation::setCompletionQueue(platform::DispatchQueuePtr queue)
{
    std::lock_guard lock(m_mutex);
    m_completionQueue = queue ? std::move(queue) : platform::DispatchQueue::main();
}

void HTTPRequestOperation::setUploadProgressBlock(ProgressBlock block)
{
    std::lock_guard lock(m_mutex);
    m_uploadProgress = std::move(block);
}

void HTTPRequestOperation::setDownloadProgressBlock(ProgressBlock block)
{
    std::lock_guard lock(m_mutex);
    m_downloadProgress = std::move(block);
}

void HTTPRequestOperation::setStream(Stream stream)
{
    std::lock_guard lock(m_mutex);
    m_stream = std::move(stream);
}

std::optional<HTTPResponse> HTTPRequestOperation::response() const
{
    std::lock_guard lock(m_mutex);
    return m_result.response;
}

QByteArray HTTPRequestOperation::responseData() const
{
    std::lock_guard lock(m_mutex);
    return m_result.data;
}

QString HTTPRequestOperation::responseString() const
{
    std::lock_guard lock(m_mutex);
    return m_result.data.isNull() ? QString() : QString::fromUtf8(m_result.data);
}

QVariant HTTPRequestOperation::responseObject() const
{
    std::lock_guard lock(m_mutex);
    return m_result.object;
}

std::optional<platform::Error> HTTPRequestOperation::error() const
{
    std::lock_guard lock(m_mutex);
    return m_result.error;
}

bool HTTPRequestOperation::isPaused() const
{
    std::lock_guard lock(m_mutex);
    return m_paused;
}

void HTTPRequestOperation::main()
{
    const auto& queue = NetworkSession::shared().queue();
    if (queue->isCurrent()) {
        send();
        return;
    }
    queue->async([self = self()] { self->send(); });
}

void HTTPRequestOperation::cancel()
{
    Operation::cancel();
    std::weak_ptr<HTTPRequestOperation> weak = self();
    NetworkSession::shared().queue()->async([weak] {
        auto operation = weak.lock();
        if (!operation)
            return;
        if (operation->m_reply)
            operation->m_reply->abort(); // finishes it as cancelled
        else if (operation->isPaused() && operation->isExecuting())
            operation->complete(Result::failed(URLErrors::make(URLErrors::Cancelled, operation->m_request.url)));
    });
}

void HTTPRequestOperation::pause()
{
    {
        std::lock_guard lock(m_mutex);
        if (m_paused || !isExecuting())
            return;
        m_paused = true;
    }
    std::weak_ptr<HTTPRequestOperation> weak = self();
    NetworkSession::shared().queue()->async([weak] {
        auto operation = weak.lock();
        if (!operation || !operation->m_reply)
            return;
        QNetworkReply* reply = std::exchange(operation->m_reply, nullptr);
        reply->disconnect();
        reply->abort();
        reply->deleteLater();
        if (operation->m_timeout)
            operation->m_timeout->stop();
    });
}

void HTTPRequestOperation::resume()
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_paused)
            return;
        m_paused = false;
    }
    NetworkSession::shared().queue()->async([self = self()] {
        if (!self->isFinished() && !self->m_reply)
            self->send();
    });
}

void HTTPRequestOperation::send()
{
    if (m_preflightError) {
        complete(Result::failed(*m_preflightError));
        return;
    }
    if (isCancelled()) {
        complete(Result::failed(URLErrors::make(URLErrors::Cancelled, m_request.url)));
        return;
    }
    if (isPaused())
        return;
    if (!m_request.bodyFilePath.isEmpty() && !QFileInfo(m_request.bodyFilePath).isReadable()) {
        complete(Result::failed(URLErrors::make(URLErrors::FileDoesNotExist, m_request.url)));
        return;
    }
    m_timedOut = false;
    m_sslErrors.clear();
    m_uploaded = 0;
    m_downloaded = 0;
    {
        std::lock_guard lock(m_mutex);
        m_sendingStream = m_stream;
    }
    m_streamedResponse = false;
    if (m_sendingStream.headerFields) {
        HTTPRequest request = m_request;
        const HTTPHeaderFields fields = m_sendingStream.headerFields();
        for (auto it = fields.cbegin(); it != fields.cend(); ++it)
            request.setValueForHTTPHeaderField(it.value(), it.key());
        m_reply = NetworkSession::shared().send(request);
    } else {
        m_reply = NetworkSession::shared().send(m_request);
    }
    if (!m_reply) {
        complete(Result::failed(URLErrors::make(URLErrors::Cancelled, m_request.url)));
        return;
    }

    std::weak_ptr<HTTPRequestOperation> weak = self();
    QObject::connect(m_reply, &QNetworkReply::finished, m_reply, [weak] {
        if (auto operation = weak.lock())
            operation->onReplyFinished();
    });
    if (m_sendingStream.data) {
        QObject::connect(m_reply, &QNetworkReply::readyRead, m_reply, [weak] {
            if (auto operation = weak.lock())
                operation->onReadyRead();
        });
    }
    QObject::connect(m_reply, &QNetworkReply::sslErrors, m_reply, [weak](const QList<QSslError>& errors) {
        if (auto operation = weak.lock())
            operation->m_sslErrors = errors;
    });
    QObject::connect(m_reply, &QNetworkReply::uploadProgress, m_reply, [weak](qint64 done, qint64 total) {
        if (auto operation = weak.lock())
            operation->onProgress(true, done, total);
    });
    QObject::connect(m_reply, &QNetworkReply::downloadProgress, m_reply, [weak](qint64 done, qint64 total) {
        if (auto operation = weak.lock())
            operation->onProgress(false, done, total);
    });

    if (!m_timeout)
        m_timeout = std::make_unique<platform::Timer>();
    m_timeout->start(NetworkSession::shared().queue(), timeoutOf(m_request), false, [weak] {
        if (auto operation = weak.lock())
            operation->onTimeout();
    });
}

void HTTPRequestOperation::onTimeout()
{
    if (!m_reply)
        return;
    m_timedOut = true;
    m_reply->abort();
}

void HTTPRequestOperation::onProgress(bool upload, qint64 done, qint64 total)
{
    ProgressBlock block;
    {
        std::lock_guard lock(m_mutex);
        block = upload ? m_uploadProgress : m_downloadProgress;
    }
    if (!block)
        return;
    qint64& previous = upload ? m_uploaded : m_downloaded;
    const qint64 bytes = done - previous;
    if (bytes <= 0)
        return;
    previous = done;
    platform::DispatchQueue::main()->async([block = std::move(block), bytes, done, total] { block(bytes, done, total); });
}

void HTTPRequestOperation::streamResponse()
{
    if (m_streamedResponse || !m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        return;
    m_streamedResponse = true;
    if (m_sendingStream.response)
        m_sendingStream.response(responseOf(m_reply, m_request.url));
}

void HTTPRequestOperation::onReadyRead()
{
    if (!m_reply)
        return;
    streamResponse();
    const QByteArray chunk = m_reply->readAll();
    if (!chunk.isEmpty())
        m_sendingStream.data(chunk);
}

void HTTPRequestOperation::onReplyFinished()
{
    if (m_reply && m_sendingStream.data)
        onReadyRead(); // the head of a reply without a body, and the last bytes

    QNetworkReply* reply = std::exchange(m_reply, nullptr);
    if (!reply)
        return;
    reply->deleteLater();
    if (m_timeout)
        m_timeout->stop();

    Result result;
    const QNetworkReply::NetworkError networkError = reply->error();
    const bool hasStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    if (hasStatus)
        result.response = responseOf(reply, m_request.url);
    if (networkError != QNetworkReply::NoError && !(hasStatus && foundation::detail::isHttpStatusError(networkError))) {
        const qint64 code = foundation::detail::urlErrorCode(networkError, m_timedOut, m_sslErrors);
        result.error = URLErrors::make(code, m_request.url);
        // The network layer's own words (the certificate problem, the refused port) for the logs.
        result.error->userInfo.insert(platform::Error::kLocalizedFailureReasonKey, reply->errorString());
        complete(std::move(result));
        return;
    }
    if (!m_sendingStream.data)
        result.data = reply->readAll();
    std::shared_ptr<const HTTPResponseSerializer> serializer;
    {
        std::lock_guard lock(m_mutex);
        serializer = m_serializer;
    }
    if (serializer && result.response)
        result.object = serializer->responseObjectForResponse(*result.response, result.data, result.error);
    complete(std::move(result));
}

void HTTPRequestOperation::complete(Result result)
{
    platform::DispatchQueuePtr completionQueue;
    bool hasBlocks = false;
    {
        std::lock_guard lock(m_mutex);
        m_result = std::move(result);
        completionQueue = m_completionQueue;
        hasBlocks = m_success || m_failure;
    }
    finish();
    if (hasBlocks)
        completionQueue->async([self = self()] { self->deliver(); });
}

void HTTPRequestOperation::deliver()
{
    SuccessBlock success;
    FailureBlock failure;
    std::optional<platform::Error> error;
    QVariant object;
    {
        std::lock_guard lock(m_mutex);
        // The blocks go with this one delivery, which also breaks any cycle through them.
        success = std::exchange(m_success, nullptr);
        failure = std::exchange(m_failure, nullptr);
        error = m_result.error;
        object = m_result.object;
    }
    // Cancelled after the reply came but before it was delivered: the caller no longer wants it.
    if (!error && isCancelled())
        error = URLErrors::make(URLErrors::Cancelled, m_request.url);
    if (error) {
        if (failure)
            failure(self(), *error);
    } else if (success) {
        success(self(), object);
    }
}
