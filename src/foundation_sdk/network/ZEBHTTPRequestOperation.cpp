#include "foundation_sdk/network/ZEBHTTPRequestOperation.h"

#include "foundation/network/URLErrors.h"

#include "platform/Bundle.h"

#include <QHash>

ZEBHTTPRequestOperation::Ptr ZEBHTTPRequestOperation::create(HTTPRequest request)
{
    return std::make_shared<ZEBHTTPRequestOperation>(HTTPRequestOperation::create(std::move(request)));
}

ZEBHTTPRequestOperation::Ptr ZEBHTTPRequestOperation::createFailed(HTTPRequest request, platform::Error error)
{
    return std::make_shared<ZEBHTTPRequestOperation>(HTTPRequestOperation::createFailed(std::move(request), std::move(error)));
}

ZEBHTTPRequestOperation::ZEBHTTPRequestOperation(HTTPRequestOperation::Ptr transfer)
    : m_transfer(std::move(transfer))
    , m_completionQueue(platform::DispatchQueue::main())
{
}

ZEBHTTPRequestOperation::~ZEBHTTPRequestOperation() = default;

ZEBHTTPRequestOperation::Ptr ZEBHTTPRequestOperation::self() const
{
    return std::static_pointer_cast<ZEBHTTPRequestOperation>(
        std::const_pointer_cast<platform::Operation>(shared_from_this()));
}

void ZEBHTTPRequestOperation::setResponseSerializer(std::shared_ptr<const HTTPResponseSerializer> serializer)
{
    m_transfer->setResponseSerializer(std::move(serializer));
}

void ZEBHTTPRequestOperation::setCompletionBlockWithSuccess(SuccessBlock success, FailureBlock failure)
{
    std::lock_guard lock(m_mutex);
    m_success = std::move(success);
    m_failure = std::move(failure);
}

void ZEBHTTPRequestOperation::setCompletionQueue(platform::DispatchQueuePtr queue)
{
    std::lock_guard lock(m_mutex);
    m_completionQueue = queue ? std::move(queue) : platform::DispatchQueue::main();
}

void ZEBHTTPRequestOperation::setUploadProgressBlock(ProgressBlock block)
{
    m_transfer->setUploadProgressBlock(std::move(block));
}

void ZEBHTTPRequestOperation::setDownloadProgressBlock(ProgressBlock block)
{
    m_transfer->setDownloadProgressBlock(std::move(block));
}

void ZEBHTTPRequestOperation::setErrorHandler(ErrorHandler handler)
{
    std::lock_guard lock(m_mutex);
    m_errorHandler = std::move(handler);
}

ZEBHTTPRequestOperation::ErrorHandler ZEBHTTPRequestOperation::errorHandler() const
{
    std::lock_guard lock(m_mutex);
    return m_errorHandler;
}

std::optional<platform::Error> ZEBHTTPRequestOperation::error() const
{
    std::optional<platform::Error> error = m_transfer->error();
    // Cancelled after the reply came but before it was delivered: the caller no longer wants it.
    if (!error && isCancelled() && isFinished())
        error = URLErrors::make(URLErrors::Cancelled, request().url);
    const ErrorHandler handler = errorHandler();
    return handler ? handler(self(), error) : error;
}

void ZEBHTTPRequestOperation::cancel()
{
    Operation::cancel();
    m_transfer->cancel();
}

void ZEBHTTPRequestOperation::main()
{
    // The transfer finishes on the network thread; this operation finishes with it, then
    // delivers on its completion queue.
    std::weak_ptr<ZEBHTTPRequestOperation> weakSelf = self();
    m_transfer->setCompletionBlock([weakSelf] {
        const Ptr operation = weakSelf.lock();
        if (!operation)
            return;
        operation->transferDidFinish();
        operation->finish();
        bool hasBlocks = false;
        platform::DispatchQueuePtr queue;
        {
            std::lock_guard lock(operation->m_mutex);
            hasBlocks = operation->m_success || operation->m_failure;
            queue = operation->m_completionQueue;
        }
        if (hasBlocks)
            queue->async([operation] { operation->deliver(); });
    });
    m_transfer->start();
}

void ZEBHTTPRequestOperation::deliver()
{
    SuccessBlock success;
    FailureBlock failure;
    {
        std::lock_guard lock(m_mutex);
        // The blocks go with this one delivery, which also breaks any cycle through them.
        success = std::exchange(m_success, nullptr);
        failure = std::exchange(m_failure, nullptr);
    }
    if (const std::optional<platform::Error> reported = error()) {
        if (failure)
            failure(self(), *reported);
    } else if (success) {
        success(self(), responseObject());
    }
}

QString ZEBHTTPRequestOperation::localizedStringForCode(qint64 code)
{
    static const QHash<qint64, QString> keys = {
        {-1016, platform::textKey(QStringLiteral("ZEBHTTPRequestOperationError_CannotDecodeContentData"))},
        {-1011, platform::textKey(QStringLiteral("ZEBHTTPRequestOperationError_BadServerResponse"))},
        {-1010, platform::textKey(QStringLiteral("ZEBHTTPRequestOperationError_RedirectToNonExistentLocation"))},
        {-1009, platform::textKey(QStringLiteral("ZEBHTTPRequestOperationError_NotConnectedToInternet"))},
        {-1008, platform::textKey(QStringLiteral("ZEBHTTPRequestOperationError_ResourceUnavailable"))},
        {-1007, platform::textKey(QStringLiteral("ZEBHTTPRequestOperationError_HTTPTooManyRedirects"))},
        {-1006, platform::textKey(QStringLiteral("ZEBHTTPRequestOperationError_DNSLookupFailed"))},
        {-1005, platform::textKey(QStringLiteral("ZEBHTTPRequestOperationError_NetworkConnectionLost"))},
        {-1004, platform::textKey(QStringLiteral("ZEBHTTPRequestOperationError_CannotConnectToHost"))},
        {-1003, platform::textKey(QStringLiteral("ZEBHTTPRequestOperationError_CannotFindHost"))},
        {-1001, platform::textKey(QStringLiteral("ZEBHTTPRequestOperationError_TimedOut"))},
        {-1, platform::textKey(QStringLiteral("ZEBHTTPRequestOperationError_Unknown"))},
    };
    const auto it = keys.constFind(code);
    if (it == keys.constEnd())
        return HTTPRequestOperation::localizedStringForStatusCode(int(code));
    // A missing entry shows the key itself.
    return platform::Bundle::mainBundle().localizedString(*it);
}
