#include "foundation/network/YbHttpOperation.h"

#include "foundation/network/HTTPRequestOperation.h"
#include "foundation/network/URLErrors.h"

#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "platform/Timer.h"

#include <chrono>

YbHttpOperation::Ptr YbHttpOperation::httpOperationWithTimeoutInterval(double seconds)
{
    return std::make_shared<YbHttpOperation>(seconds);
}

YbHttpOperation::YbHttpOperation(double seconds)
    : m_timeoutInterval(seconds > 1 ? std::uint64_t(seconds) : 1)
{
}

YbHttpOperation::~YbHttpOperation()
{
    if (m_connection)
        m_connection->cancel();
}

YbHttpOperation::Ptr YbHttpOperation::self()
{
    return std::static_pointer_cast<YbHttpOperation>(shared_from_this());
}

void YbHttpOperation::setSuccessBlock(SuccessBlock block)
{
    std::lock_guard lock(m_mutex);
    m_successBlock = std::move(block);
}

void YbHttpOperation::setFailBlock(FailBlock block)
{
    std::lock_guard lock(m_mutex);
    m_failBlock = std::move(block);
}

void YbHttpOperation::reset()
{
    std::lock_guard lock(m_mutex);
    m_successBlock = nullptr;
    m_failBlock = nullptr;
}

QString YbHttpOperation::targetURL() const
{
    std::lock_guard lock(m_mutex);
    return m_targetURL;
}

void YbHttpOperation::setTargetURL(const QString& url)
{
    std::lock_guard lock(m_mutex);
    m_targetURL = url;
}

QString YbHttpOperation::method() const
{
    std::lock_guard lock(m_mutex);
    return m_method;
}

void YbHttpOperation::setMethod(const QString& method)
{
    std::lock_guard lock(m_mutex);
    m_method = method;
}

HTTPHeaderFields YbHttpOperation::dictHTTPFields() const
{
    std::lock_guard lock(m_mutex);
    return m_dictHTTPFields;
}

void YbHttpOperation::setDictHTTPFields(const HTTPHeaderFields& fields)
{
    std::lock_guard lock(m_mutex);
    m_dictHTTPFields = fields;
}

QByteArray YbHttpOperation::postBody() const
{
    std::lock_guard lock(m_mutex);
    return m_postBody;
}

void YbHttpOperation::setPostBody(const QByteArray& body)
{
    std::lock_guard lock(m_mutex);
    m_postBody = body;
}

std::optional<HTTPResponse> YbHttpOperation::responseHeader() const
{
    std::lock_guard lock(m_mutex);
    return m_responseHeader;
}

QByteArray YbHttpOperation::responseData() const
{
    std::lock_guard lock(m_mutex);
    return m_responseData;
}

std::optional<platform::Error> YbHttpOperation::errConnectionFail() const
{
    std::lock_guard lock(m_mutex);
    return m_errConnectionFail;
}

QString YbHttpOperation::descriptionOfError(unsigned errorType)
{
    switch (errorType) {
    case FailToCreateConnect:
        return platform::localizedString(QStringLiteral("YbHttpOperation_errMsg_FailToCreateConnect"));
    case HostNotFound:
        return QStringLiteral("未找到服务器");
    case TimedOut:
        return QStringLiteral("连接超时");
    case ServerUnknownError:
        return QStringLiteral("服务器发生未知错误");
    case NotConnectedToInternet:
        return QStringLiteral("当前网络不可用");
    case DNSLookupFailed:
        return QStringLiteral("DNS故障");
    case CannotConnectToHost:
        return QStringLiteral("连接不上服务器");
    case NetworkConnectionLost:
        return QStringLiteral("连接丢失");
    case HTTPTooManyRedirects:
        return QStringLiteral("过多的连接重定向");
    case ResourceUnavailable:
        return QStringLiteral("资源不可用");
    case RedirectToNonExistentLocation:
        return QStringLiteral("重定向到不存在的路径");
    default:
        return QStringLiteral("网络连接失败");
    }
}

unsigned YbHttpOperation::httpOperationErrorWithNSError(const platform::Error& error)
{
    if (error.domain != URLErrors::kDomain)
        return ConnectFailed;
    switch (error.code) {
    case URLErrors::CannotFindHost:
        return HostNotFound;
    case URLErrors::TimedOut:
        return TimedOut;
    case URLErrors::NotConnectedToInternet:
        return NotConnectedToInternet;
    case URLErrors::DNSLookupFailed:
        return DNSLookupFailed;
    case URLErrors::CannotConnectToHost:
        return CannotConnectToHost;
    case URLErrors::NetworkConnectionLost:
        return NetworkConnectionLost;
    case URLErrors::HTTPTooManyRedirects:
        return HTTPTooManyRedirects;
    case URLErrors::ResourceUnavailable:
        return ResourceUnavailable;
    case URLErrors::RedirectToNonExistentLocation:
        return RedirectToNonExistentLocation;
    default:
        return ConnectFailed;
    }
}

void YbHttpOperation::main()
{
    if (isCancelled()) {
        complete();
        return;
    }
    HTTPRequest request;
    {
        std::lock_guard lock(m_mutex);
        request.method = m_method.isEmpty() ? QStringLiteral("GET") : m_method;
        request.url = QUrl(m_targetURL, QUrl::StrictMode);
        request.headerFields = m_dictHTTPFields;
        request.body = m_postBody;
        request.timeoutInterval = double(m_timeoutInterval);
    }
    const Ptr me = self();
    if (!request.url.isValid() || request.url.scheme().isEmpty() || request.url.host().isEmpty()) {
        platform::DispatchQueue::main()->async([me] { me->execConnectDidFailForErr(FailToCreateConnect); });
    } else {
        // Every completed load is a success here: the caller reads the status.
        auto serializer = std::make_shared<HTTPResponseSerializer>();
        serializer->setAcceptableStatusCodes(std::nullopt);
        auto connection = HTTPRequestOperation::create(std::move(request));
        connection->setResponseSerializer(std::move(serializer));
        std::weak_ptr<YbHttpOperation> weak = me;
        connection->setCompletionBlockWithSuccess(
            [weak](const HTTPRequestOperation::Ptr& op, const QVariant&) {
                if (auto operation = weak.lock())
                    operation->execConnectDidFinish(op->response().value_or(HTTPResponse()), op->responseData());
            },
            [weak](const HTTPRequestOperation::Ptr&, const platform::Error& error) {
                auto operation = weak.lock();
                if (!operation)
                    return;
                {
                    std::lock_guard lock(operation->m_mutex);
                    operation->m_errConnectionFail = error;
                }
                operation->execConnectDidFailForErr(httpOperationErrorWithNSError(error));
            });
        auto watchdog = std::make_unique<platform::Timer>();
        watchdog->start(platform::DispatchQueue::main(), std::chrono::seconds(m_timeoutInterval), false, [weak] {
            if (auto operation = weak.lock())
                operation->checkHttpTimeout();
        });
        {
            std::lock_guard lock(m_mutex);
            m_connection = connection;
            m_timeoutCheck = std::move(watchdog);
        }
        willStartConnection();
        connection->start();
    }
    if (!platform::DispatchQueue::main()->isCurrent())
        waitUntilFinished();
}

void YbHttpOperation::stopWatchdog()
{
    std::unique_ptr<platform::Timer> watchdog;
    {
        std::lock_guard lock(m_mutex);
        watchdog = std::move(m_timeoutCheck);
    }
    if (watchdog)
        watchdog->stop();
}

void YbHttpOperation::execConnectDidFinish(const HTTPResponse& response, const QByteArray& data)
{
    if (isFinished())
        return;
    stopWatchdog();
    SuccessBlock success;
    {
        std::lock_guard lock(m_mutex);
        m_responseHeader = response;
        m_responseData = data;
        success = m_successBlock;
    }
    willExecSuccessBlock();
    if (success && !isCancelled())
        success(self(), response, data);
    complete();
}

void YbHttpOperation::execConnectDidFailForErr(unsigned errorType)
{
    if (isFinished())
        return;
    stopWatchdog();
    FailBlock failure;
    {
        std::lock_guard lock(m_mutex);
        failure = m_failBlock;
    }
    willExecFailBlock();
    if (failure && !isCancelled())
        failure(self(), errorType);
    complete();
}

void YbHttpOperation::checkHttpTimeout()
{
    FailBlock failure;
    {
        std::lock_guard lock(m_mutex);
        failure = m_failBlock; // cancelling drops the callbacks
    }
    const Ptr me = self();
    cancel();
    if (failure)
        failure(me, TimedOut);
}

void YbHttpOperation::complete()
{
    reset();
    finish();
}

void YbHttpOperation::cancel()
{
    if (isFinished())
        return;
    Operation::cancel();
    std::shared_ptr<HTTPRequestOperation> connection;
    {
        std::lock_guard lock(m_mutex);
        connection = std::move(m_connection);
    }
    if (connection)
        connection->cancel();
    stopWatchdog();
    // An operation cancelled before it started finishes when it is started.
    if (isExecuting())
        complete();
    else
        reset();
}
