#include "foundation_sdk/network/ZEBHttpRequestOperationManager.h"

#include "foundation_sdk/network/ZEBHTTPRequestErrorLog.h"
#include "foundation_sdk/network/ZEBHTTPRequestHandlePool.h"
#include "foundation_sdk/network/detail/HTTPMethods.h"
#include "foundation_sdk/network/detail/RunningRequests.h"

#include "platform/SoftAssert.h"

namespace {

// Requests that may ride on a running twin: those whose repetition changes nothing on the
// server. Two POSTs (or PATCHes) are two writes, and each is sent.
bool isJoinableMethod(const QString& method)
{
    using namespace zeb::detail;
    return method == kMethodGet || method == kMethodHead || method == kMethodPut || method == kMethodDelete;
}

} // namespace

ZEBHttpRequestOperationManager::ZEBHttpRequestOperationManager(const QUrl& baseURL)
    : m_baseURL(baseURL)
    , m_responseSerializer(std::make_shared<const JSONResponseSerializer>())
    , m_runningTasks(std::make_shared<zeb::detail::RunningRequests>())
{
    // The base URL's path is a folder: relative paths resolve below it.
    if (!m_baseURL.isEmpty() && !m_baseURL.path().isEmpty() && !m_baseURL.path().endsWith(u'/'))
        m_baseURL.setPath(m_baseURL.path() + u'/');
    m_requestSerializer.setHTTPShouldHandleCookies(false);
    m_operationQueue.setMaxConcurrentOperationCount(kMaxConcurrentOperationCount);
}

ZEBHttpRequestOperationManager::~ZEBHttpRequestOperationManager()
{
    m_operationQueue.cancelAllOperations();
}

QUrl ZEBHttpRequestOperationManager::secureBaseURL() const
{
    if (m_baseURL.isEmpty() || m_baseURL.scheme() == u"https")
        return m_baseURL;
    // Only the scheme changes: "http" inside the host or path ("/httpapi") stays.
    QUrl secure = m_baseURL;
    secure.setScheme(QStringLiteral("https"));
    return secure;
}

std::size_t ZEBHttpRequestOperationManager::unansweredRequestCount() const
{
    return m_runningTasks->size();
}

void ZEBHttpRequestOperationManager::setResponseSerializer(std::shared_ptr<const HTTPResponseSerializer> serializer)
{
    m_responseSerializer = std::move(serializer);
}

std::shared_ptr<const HTTPResponseSerializer> ZEBHttpRequestOperationManager::plainDataSerializer()
{
    static const auto serializer = std::make_shared<const HTTPResponseSerializer>();
    return serializer;
}

platform::Result<HTTPRequest> ZEBHttpRequestOperationManager::buildRequest(const Call& call) const
{
    const QUrl relative(call.path);
    const QUrl resolved = m_baseURL.isEmpty() ? relative : m_baseURL.resolved(relative);
    const QString urlText = resolved.isEmpty() ? call.path : resolved.toString(QUrl::FullyEncoded);
    platform::Result<HTTPRequest> built =
        call.body ? m_requestSerializer.multipartFormRequestWithMethod(call.method, urlText, call.parameters, *call.body)
                  : m_requestSerializer.requestWithMethod(call.method, urlText, call.parameters);
    if (!built || !call.header || !*call.header)
        return built;
    HTTPRequest request = std::move(built).value();
    request.headerFields = (*call.header)(request.headerFields);
    return request;
}

ZEBHttpRequestOperationManager::OperationPtr
ZEBHttpRequestOperationManager::makeOperation(const HTTPRequest& request,
                                              std::shared_ptr<const HTTPResponseSerializer> serializer) const
{
    OperationPtr operation = ZEBHTTPRequestOperation::create(request);
    operation->setResponseSerializer(std::move(serializer));
    operation->setErrorHandler(m_errorHandler);
    return operation;
}

ZEBHttpRequestOperationManager::OperationPtr
ZEBHttpRequestOperationManager::HTTPRequestOperationWithRequest(const HTTPRequest& request,
                                                                std::shared_ptr<const HTTPResponseSerializer> serializer,
                                                                SuccessBlock success, FailureBlock failure)
{
    ZEBHTTPRequestHandlePool::sharedPool().HandleBeforeRequest(request);
    const auto key = zeb::detail::RequestKey::of(request, serializer.get());
    const bool joinable = !request.url.isEmpty() && (success || failure) && isJoinableMethod(request.method);
    OperationPtr operation;
    if (joinable) {
        bool joined = false;
        operation = m_runningTasks->joinOrRegister(key, success, failure,
                                                   [&] { return makeOperation(request, serializer); }, joined);
        if (joined)
            return operation;
    } else {
        operation = makeOperation(request, serializer);
    }
    wireCompletion(operation, key, std::move(success), std::move(failure));
    return operation;
}

void ZEBHttpRequestOperationManager::wireCompletion(const OperationPtr& operation, const zeb::detail::RequestKey& key,
                                                    SuccessBlock success, FailureBlock failure) const
{
    // The completion reaches the callers through the table; the blocks given here serve only a
    // request that was never registered.
    const auto runningTasks = m_runningTasks;
    operation->setCompletionBlockWithSuccess(
        [runningTasks, key, success = std::move(success)](const OperationPtr& done, const QVariant& responseObject) {
            handleCompletion(runningTasks, key, done, responseObject, success, nullptr, std::nullopt);
        },
        [runningTasks, key, failure = std::move(failure)](const OperationPtr& done, const platform::Error& error) {
            handleCompletion(runningTasks, key, done, QVariant(), nullptr, failure, error);
        });
}

void ZEBHttpRequestOperationManager::handleCompletion(const std::shared_ptr<zeb::detail::RunningRequests>& runningTasks,
                                                      const zeb::detail::RequestKey& key, const OperationPtr& operation,
                                                      const QVariant& responseObject, const SuccessBlock& success,
                                                      const FailureBlock& failure,
                                                      const std::optional<platform::Error>& error)
{
    if (error)
        zeb_HTTPRequestErrorLog(operation);
    // The entry leaves the table before any block runs, so a block may send the same request
    // anew; the blocks run outside the table's lock.
    std::vector<ZEBHTTPRequestInfo> callers =
        runningTasks->takeCallers(key, operation).value_or(std::vector<ZEBHTTPRequestInfo>{{operation, success, failure}});
    if (error) {
        if (zeb_isRequestCancelledError(error))
            return;
        for (const ZEBHTTPRequestInfo& caller : callers) {
            if (caller.failureBlock)
                caller.failureBlock(caller.operation, *error);
        }
        return;
    }
    for (const ZEBHTTPRequestInfo& caller : callers) {
        if (caller.successBlock)
            caller.successBlock(caller.operation, responseObject);
    }
}

void ZEBHttpRequestOperationManager::addOperation(const OperationPtr& operation)
{
    if (!operation || operation->isFinished() || operation->isCancelled() || operation->isExecuting())
        return;
    m_operationQueue.addOperation(operation);
}

ZEBHttpRequestOperationManager::OperationPtr ZEBHttpRequestOperationManager::failedOperation(const Call& call,
                                                                                            const platform::Error& error) const
{
    HTTPRequest attempted;
    attempted.method = call.method;
    attempted.url = QUrl(call.path);
    OperationPtr operation = ZEBHTTPRequestOperation::createFailed(std::move(attempted), error);
    operation->setErrorHandler(m_errorHandler);
    return operation;
}

ZEBHttpRequestOperationManager::OperationPtr
ZEBHttpRequestOperationManager::enqueue(const platform::Result<HTTPRequest>& request, const Call& call,
                                        std::shared_ptr<const HTTPResponseSerializer> serializer, SuccessBlock success,
                                        FailureBlock failure)
{
    OperationPtr operation;
    if (request) {
        operation = HTTPRequestOperationWithRequest(request.value(), std::move(serializer), std::move(success),
                                                    std::move(failure));
    } else {
        operation = failedOperation(call, request.error());
        wireCompletion(operation, {}, std::move(success), std::move(failure));
    }
    addOperation(operation);
    return operation;
}

ZEBHttpRequestOperationManager::OperationPtr ZEBHttpRequestOperationManager::HTTPRequestOperationWithRequestSynchronous(
    const HTTPRequest& request, ProgressBlock downloadProgress, ProgressBlock uploadProgress,
    std::shared_ptr<const HTTPResponseSerializer> serializer, ErrorOut error)
{
    ZEBHTTPRequestHandlePool::sharedPool().HandleBeforeRequest(request);
    OperationPtr operation = makeOperation(request, std::move(serializer));
    operation->setDownloadProgressBlock(std::move(downloadProgress));
    operation->setUploadProgressBlock(std::move(uploadProgress));
    return runAlone(operation, error);
}

ZEBHttpRequestOperationManager::OperationPtr ZEBHttpRequestOperationManager::runAlone(const OperationPtr& operation,
                                                                                     ErrorOut error)
{
    // Waiting on the main thread would stall the screens.
    TV_ASSERT(!platform::DispatchQueue::main()->isCurrent());
    operation->start();
    operation->waitUntilFinished();
    if (error)
        *error = operation->error();
    zeb_HTTPRequestErrorLog(operation);
    return operation;
}

ZEBHttpRequestOperationManager::OperationPtr
ZEBHttpRequestOperationManager::HTTPRequestOperationWithRequestSynchronous(const HTTPRequest& request, ErrorOut error)
{
    return HTTPRequestOperationWithRequestSynchronous(request, nullptr, nullptr, m_responseSerializer, error);
}

ZEBHttpRequestOperationManager::OperationPtr
ZEBHttpRequestOperationManager::runSynchronous(const platform::Result<HTTPRequest>& request, const Call& call,
                                               std::shared_ptr<const HTTPResponseSerializer> serializer,
                                               ProgressBlock downloadProgress, ProgressBlock uploadProgress, ErrorOut error)
{
    // A request that could not be made fails at once, as a sent one would.
    if (!request)
        return runAlone(failedOperation(call, request.error()), error);
    return HTTPRequestOperationWithRequestSynchronous(request.value(), std::move(downloadProgress),
                                                      std::move(uploadProgress), std::move(serializer), error);
}
