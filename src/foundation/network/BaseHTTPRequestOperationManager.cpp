#include "foundation/network/BaseHTTPRequestOperationManager.h"

#include "foundation/detail/NetworkSession.h"
#include "foundation/network/HTTPRequestErrors.h"
#include "foundation/network/URLErrors.h"

#include "platform/SoftAssert.h"

using foundation::detail::NetworkSession;

namespace {

const QString kGet = QStringLiteral("GET");
const QString kHead = QStringLiteral("HEAD");
const QString kPost = QStringLiteral("POST");
const QString kPut = QStringLiteral("PUT");
const QString kPatch = QStringLiteral("PATCH");
const QString kDelete = QStringLiteral("DELETE");

std::shared_ptr<const HTTPResponseSerializer> plainDataSerializer()
{
    static const auto serializer = std::make_shared<const HTTPResponseSerializer>();
    return serializer;
}

} // namespace

BaseHTTPRequestOperationManager::BaseHTTPRequestOperationManager(const QUrl& baseURL)
    : m_baseURL(baseURL)
    , m_responseSerializer(std::make_shared<const JSONResponseSerializer>())
    , m_operationQueue(NetworkSession::shared().queue())
{
    // The base URL's path is a folder: relative paths resolve below it.
    if (!m_baseURL.isEmpty() && !m_baseURL.path().isEmpty() && !m_baseURL.path().endsWith(QLatin1Char('/')))
        m_baseURL.setPath(m_baseURL.path() + QLatin1Char('/'));
    m_requestSerializer.setHTTPShouldHandleCookies(false);
    m_operationQueue.setMaxConcurrentOperationCount(kMaxConcurrentOperationCount);
}

BaseHTTPRequestOperationManager::~BaseHTTPRequestOperationManager()
{
    m_operationQueue.cancelAllOperations();
}

QUrl BaseHTTPRequestOperationManager::baseURLFromHost(const QString& host)
{
    if (host.startsWith(QLatin1String("http://")) || host.startsWith(QLatin1String("https://")))
        return QUrl(host);
    return QUrl(QStringLiteral("https://") + host);
}

QUrl BaseHTTPRequestOperationManager::secureBaseURL() const
{
    if (m_baseURL.isEmpty() || m_baseURL.scheme() == QLatin1String("https"))
        return m_baseURL;
    // Only the scheme changes: "http" elsewhere in the URL (a path "httpapi") stays.
    QUrl secure = m_baseURL;
    secure.setScheme(QStringLiteral("https"));
    return secure;
}

void BaseHTTPRequestOperationManager::setResponseSerializer(std::shared_ptr<const HTTPResponseSerializer> serializer)
{
    m_responseSerializer = std::move(serializer);
}

platform::Result<HTTPRequest> BaseHTTPRequestOperationManager::buildRequest(const Call& call) const
{
    const QUrl relative(call.path);
    const QString urlText = (m_baseURL.isEmpty() ? relative : m_baseURL.resolved(relative)).toString(QUrl::FullyEncoded);
    auto built = call.body ? m_requestSerializer.multipartFormRequestWithMethod(call.method, urlText, call.parameters, *call.body)
                           : m_requestSerializer.requestWithMethod(call.method, urlText, call.parameters);
    if (!built || !call.header)
        return built;
    HTTPRequest request = std::move(built).value();
    request.headerFields = call.header(request.headerFields);
    return request;
}

BaseHTTPRequestOperationManager::FailureBlock BaseHTTPRequestOperationManager::loggedFailure(FailureBlock failure)
{
    return [failure = std::move(failure)](const OperationPtr& operation, const platform::Error& error) {
        BaseHTTPRequestErrorLog(operation);
        if (failure && !isRequestCancelledError(error))
            failure(operation, error);
    };
}

HTTPRequest BaseHTTPRequestOperationManager::attemptedRequest(const Call& call)
{
    HTTPRequest request;
    request.method = call.method;
    request.url = QUrl(call.path);
    return request;
}

BaseHTTPRequestOperationManager::OperationPtr
BaseHTTPRequestOperationManager::HTTPRequestOperationWithRequest(HTTPRequest request, SuccessBlock success,
                                                                 FailureBlock failure)
{
    auto operation = HTTPRequestOperation::create(std::move(request));
    operation->setResponseSerializer(m_responseSerializer);
    operation->setCompletionBlockWithSuccess(std::move(success), loggedFailure(std::move(failure)));
    return operation;
}

BaseHTTPRequestOperationManager::OperationPtr
BaseHTTPRequestOperationManager::enqueue(const Call& call, SuccessBlock success, FailureBlock failure,
                                         std::shared_ptr<const HTTPResponseSerializer> serializer,
                                         ProgressBlock uploadProgress, ProgressBlock downloadProgress)
{
    auto built = buildRequest(call);
    OperationPtr operation;
    if (built) {
        operation = HTTPRequestOperationWithRequest(std::move(built).value(), std::move(success), std::move(failure));
    } else {
        operation = HTTPRequestOperation::createFailed(attemptedRequest(call), built.error());
        operation->setCompletionBlockWithSuccess(std::move(success), loggedFailure(std::move(failure)));
    }
    if (serializer)
        operation->setResponseSerializer(std::move(serializer));
    operation->setUploadProgressBlock(std::move(uploadProgress));
    operation->setDownloadProgressBlock(std::move(downloadProgress));
    m_operationQueue.addOperation(operation);
    return operation;
}

BaseHTTPRequestOperationManager::SuccessBlock BaseHTTPRequestOperationManager::headSuccess(HeadSuccessBlock success)
{
    if (!success)
        return nullptr;
    return [success = std::move(success)](const OperationPtr& operation, const QVariant&) { success(operation); };
}

BaseHTTPRequestOperationManager::OperationPtr BaseHTTPRequestOperationManager::GET(
    const QString& path, const QVariant& parameters, const HeaderBlock& header, SuccessBlock success, FailureBlock failure)
{
    return enqueue({kGet, path, parameters, header}, std::move(success), std::move(failure));
}

BaseHTTPRequestOperationManager::OperationPtr BaseHTTPRequestOperationManager::HEAD(
    const QString& path, const QVariant& parameters, const HeaderBlock& header, HeadSuccessBlock success,
    FailureBlock failure)
{
    return enqueue({kHead, path, parameters, header}, headSuccess(std::move(success)), std::move(failure));
}

BaseHTTPRequestOperationManager::OperationPtr BaseHTTPRequestOperationManager::POST(
    const QString& path, const QVariant& parameters, const HeaderBlock& header, SuccessBlock success, FailureBlock failure)
{
    return enqueue({kPost, path, parameters, header}, std::move(success), std::move(failure));
}

BaseHTTPRequestOperationManager::OperationPtr BaseHTTPRequestOperationManager::POST(
    const QString& path, const QVariant& parameters, const HeaderBlock& header, const ConstructingBodyBlock& body,
    SuccessBlock success, FailureBlock failure)
{
    return enqueue({kPost, path, parameters, header, &body}, std::move(success), std::move(failure));
}

BaseHTTPRequestOperationManager::OperationPtr BaseHTTPRequestOperationManager::POST(
    const QString& path, const QVariant& parameters, const HeaderBlock& header, const ConstructingBodyBlock& body,
    ProgressBlock uploadProgress, SuccessBlock success, FailureBlock failure)
{
    return enqueue({kPost, path, parameters, header, &body}, std::move(success), std::move(failure),
                   m_responseSerializer, std::move(uploadProgress));
}

BaseHTTPRequestOperationManager::OperationPtr BaseHTTPRequestOperationManager::PUT(
    const QString& path, const QVariant& parameters, const HeaderBlock& header, SuccessBlock success, FailureBlock failure)
{
    return enqueue({kPut, path, parameters, header}, std::move(success), std::move(failure));
}

BaseHTTPRequestOperationManager::OperationPtr BaseHTTPRequestOperationManager::PATCH(
    const QString& path, const QVariant& parameters, const HeaderBlock& header, SuccessBlock success, FailureBlock failure)
{
    return enqueue({kPatch, path, parameters, header}, std::move(success), std::move(failure));
}

BaseHTTPRequestOperationManager::OperationPtr BaseHTTPRequestOperationManager::DELETE(
    const QString& path, const QVariant& parameters, const HeaderBlock& header, SuccessBlock success, FailureBlock failure)
{
    return enqueue({kDelete, path, parameters, header}, std::move(success), std::move(failure));
}

BaseHTTPRequestOperationManager::OperationPtr BaseHTTPRequestOperationManager::DOWNLOAD(
    const QString& path, const QVariant& parameters, ProgressBlock downloadProgress, const HeaderBlock& header,
    SuccessBlock success, FailureBlock failure)
{
    return enqueue({kGet, path, parameters, header}, std::move(success), std::move(failure), plainDataSerializer(),
                   nullptr, std::move(downloadProgress));
}

BaseHTTPRequestOperationManager::OperationPtr BaseHTTPRequestOperationManager::HTTPRequestOperationWithRequestSynchronous(
    HTTPRequest request, ProgressBlock downloadProgress, ProgressBlock uploadProgress,
    std::shared_ptr<const HTTPResponseSerializer> serializer, SuccessBlock success, FailureBlock failure, ErrorOut error)
{
    auto operation = HTTPRequestOperation::create(std::move(request));
    operation->setResponseSerializer(std::move(serializer));
    operation->setDownloadProgressBlock(std::move(downloadProgress));
    operation->setUploadProgressBlock(std::move(uploadProgress));
    return waitFor(operation, std::move(success), std::move(failure), error);
}

BaseHTTPRequestOperationManager::OperationPtr BaseHTTPRequestOperationManager::waitFor(
    OperationPtr operation, SuccessBlock success, FailureBlock failure, ErrorOut error)
{
    TV_ASSERT(!platform::DispatchQueue::main()->isCurrent());
    if (NetworkSession::shared().queue()->isCurrent()) {
        // Waiting here would stop the very thread that must carry the request.
        TV_ASSERT(!"a synchronous request on the network thread");
        operation = HTTPRequestOperation::createFailed(operation->request(), URLErrors::make(URLErrors::Unknown));
    }
    operation->setCompletionBlockWithSuccess(std::move(success), std::move(failure));
    operation->start();
    operation->waitUntilFinished();
    if (error)
        *error = operation->error();
    BaseHTTPRequestErrorLog(operation);
    return operation;
}

BaseHTTPRequestOperationManager::OperationPtr BaseHTTPRequestOperationManager::runSynchronous(
    const Call& call, std::shared_ptr<const HTTPResponseSerializer> serializer, ProgressBlock uploadProgress,
    ProgressBlock downloadProgress, SuccessBlock success, FailureBlock failure, ErrorOut error)
{
    auto built = buildRequest(call);
    if (!built) {
        return waitFor(HTTPRequestOperation::createFailed(attemptedRequest(call), built.error()), std::move(success),
                       std::move(failure), error);
    }
    return HTTPRequestOperationWithRequestSynchronous(std::move(built).value(), std::move(downloadProgress),
                                                      std::move(uploadProgress), std::move(serializer),
                                                      std::move(success), std::move(failure), error);
}

BaseHTTPRequestOperationManager::OperationPtr BaseHTTPRequestOperationManager::GETSynchronous(
    const QString& path, const QVariant& parameters, const HeaderBlock& header, SuccessBlock success,
    FailureBlock failure, ErrorOut error)
{
    return runSynchronous({kGet, path, parameters, header}, m_responseSerializer, nullptr, nullptr, std::move(success),
                          std::move(failure), error);
}

BaseHTTPRequestOperationManager::OperationPtr BaseHTTPRequestOperationManager::GETSynchronous(
    const QString& path, const QVariant& parameters, const HeaderBlock& header,
    std::shared_ptr<const HTTPResponseSerializer> serializer, ErrorOut error)
{
    return runSynchronous({kGet, path, parameters, header}, std::move(serializer), nullptr, nullptr, nullptr, nullptr,
                          error);
}

BaseHTTPRequestOperationManager::OperationPtr BaseHTTPRequestOperationManager::HEADSynchronous(
    const QString& path, const QVariant& parameters, const HeaderBlock& header, HeadSuccessBlock success,
    FailureBlock failure, ErrorOut error)
{
    return runSynchronous({kHead, path, parameters, header}, m_responseSerializer, nullptr, nullptr,
                          headSuccess(std::move(success)), std::move(failure), error);
}

BaseHTTPRequestOperationManager::OperationPtr BaseHTTPRequestOperationManager::POSTSynchronous(
    const QString& path, const QVariant& parameters, const HeaderBlock& header, SuccessBlock success,
    FailureBlock failure, ErrorOut error)
{
    return runSynchronous({kPost, path, parameters, header}, m_responseSerializer, nullptr, nullptr, std::move(success),
                          std::move(failure), error);
}

BaseHTTPRequestOperationManager::OperationPtr BaseHTTPRequestOperationManager::POSTSynchronous(
    const QString& path, const QVariant& parameters, const HeaderBlock& header, const ConstructingBodyBlock& body,
    SuccessBlock success, FailureBlock failure, ErrorOut error)
{
    return runSynchronous({kPost, path, parameters, header, &body}, m_responseSerializer, nullptr, nullptr,
                          std::move(success), std::move(failure), error);
}

BaseHTTPRequestOperationManager::OperationPtr BaseHTTPRequestOperationManager::POSTSynchronous(
    const QString& path, const QVariant& parameters, const HeaderBlock& header, const ConstructingBodyBlock& body,
    ProgressBlock uploadProgress, SuccessBlock success, FailureBlock failure, ErrorOut error)
{
    return runSynchronous({kPost, path, parameters, header, &body}, m_responseSerializer, std::move(uploadProgress),
                          nullptr, std::move(success), std::move(failure), error);
}

BaseHTTPRequestOperationManager::OperationPtr BaseHTTPRequestOperationManager::PUTSynchronous(
    const QString& path, const QVariant& parameters, const HeaderBlock& header, SuccessBlock success,
    FailureBlock failure, ErrorOut error)
{
    return runSynchronous({kPut, path, parameters, header}, m_responseSerializer, nullptr, nullptr, std::move(success),
                          std::move(failure), error);
}

BaseHTTPRequestOperationManager::OperationPtr BaseHTTPRequestOperationManager::PATCHSynchronous(
    const QString& path, const QVariant& parameters, const HeaderBlock& header, SuccessBlock success,
    FailureBlock failure, ErrorOut error)
{
    return runSynchronous({kPatch, path, parameters, header}, m_responseSerializer, nullptr, nullptr,
                          std::move(success), std::move(failure), error);
}

BaseHTTPRequestOperationManager::OperationPtr BaseHTTPRequestOperationManager::DELETESynchronous(
    const QString& path, const QVariant& parameters, const HeaderBlock& header, SuccessBlock success,
    FailureBlock failure, ErrorOut error)
{
    return runSynchronous({kDelete, path, parameters, header}, m_responseSerializer, nullptr, nullptr,
                          std::move(success), std::move(failure), error);
}

BaseHTTPRequestOperationManager::OperationPtr BaseHTTPRequestOperationManager::DOWNLOADSynchronous(
    const QString& path, const QVariant& parameters, const HeaderBlock& header, ProgressBlock downloadProgress,
    SuccessBlock success, FailureBlock failure, ErrorOut error)
{
    return runSynchronous({kGet, path, parameters, header}, plainDataSerializer(), nullptr, std::move(downloadProgress),
                          std::move(success), std::move(failure), error);
}
