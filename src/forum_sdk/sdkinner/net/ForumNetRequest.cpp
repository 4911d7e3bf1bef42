#include "forum_sdk/sdkinner/net/ForumNetRequest.h"

#include "forum_sdk/ForumServiceManager.h"
#include "forum_sdk/model/ForumCoreRecords.h"

#include "foundation_sdk/log/ZEBLog.h"

#include "platform/SoftAssert.h"

#include <mutex>

using namespace Qt::StringLiterals;

namespace {

std::mutex& instanceMutex()
{
    static std::mutex mutex;
    return mutex;
}

ForumNetRequest::Ptr& sharedInstance() // guarded by instanceMutex()
{
    static ForumNetRequest::Ptr instance;
    return instance;
}

std::shared_ptr<ForumSDKConfiguration> currentConfiguration()
{
    return ForumServiceManager::currentManager()->forumSDKConfiguration();
}

// The request's own fields (its content type) and the seven identity fields, read in one go.
HTTPHeaderFields identityHeader(const HTTPHeaderFields& fields)
{
    HTTPHeaderFields merged = fields;
    const std::shared_ptr<ForumSDKConfiguration> configuration = currentConfiguration();
    const HTTPHeaderFields identity = configuration ? configuration->curConfigrationSessionCookieProperties(fields)
                                                    : ForumSDKConfiguration().curConfigrationSessionCookieProperties(fields);
    for (auto it = identity.cbegin(); it != identity.cend(); ++it)
        merged.insert(it.key(), it.value());
    return merged;
}

} // namespace

ForumNetRequest::ForumNetRequest(const QUrl& baseURL)
    : ZEBHttpRequestOperationManager(baseURL)
{
    // The configured time-out is not applied: every forum request waits 60 s. The request layer
    // keeps no response cache, so every request is answered by the server.
    requestSerializer().setTimeoutInterval(kTimeoutInterval);
}

ForumNetRequest::Ptr ForumNetRequest::instance()
{
    std::lock_guard lock(instanceMutex());
    Ptr& instance = sharedInstance();
    if (!instance) {
        const std::shared_ptr<ForumSDKConfiguration> configuration = currentConfiguration();
        const QString baseUrl = configuration ? configuration->baseUrl() : QString();
        instance = std::make_shared<ForumNetRequest>(QUrl(baseUrl));
    }
    return instance;
}

void ForumNetRequest::destoryNetManager()
{
    Ptr dropped;
    {
        std::lock_guard lock(instanceMutex());
        dropped = std::move(sharedInstance());
    }
}

platform::Error ForumNetRequest::httpResponseDataPraseError()
{
    return platform::Error{ForumNetErrorDomain, ForumNetErrorUnparsableReply, {}};
}

void ForumNetRequest::decodeRequestError(platform::Error&, const OperationPtr&) {}

std::optional<platform::Error> ForumNetRequest::decodeBussinessErrorWithOperation(const OperationPtr& operation)
{
    if (!operation)
        return std::nullopt;
    const std::optional<HTTPResponse> response = operation->response();
    const QVariant reply = operation->responseObject();
    if (!response || response->statusCode != 200 || reply.metaType().id() != QMetaType::QVariantMap)
        return std::nullopt;
    platform::Result<ForumBussinesErrorInfo> record = forum::mapObject<ForumBussinesErrorInfo>(reply);
    if (!record)
        return record.error();
    const QVariant code = reply.toMap().value(u"code"_s);
    if (!code.isValid() || zeb::detail::isJSONNull(code))
        return std::nullopt;
    const HTTPRequest& request = operation->request();
    ZEB_LOG_ERROR(u"decodeBussinessError code＝%@，msg=%@，url＝%@,httpbody=%@", record.value().code, record.value().msg,
                  request.url.toString(QUrl::FullyEncoded), QString::fromUtf8(request.body));
    return platform::Error{ForumNetErrorDomain, ForumNetErrorBusiness,
                           {{ForumNetErrorResponseKey, QVariant::fromValue(record.value())}}};
}

QString ForumNetRequest::escapedKeyword(const QString& keyword)
{
    // QByteArray's percent-encoding keeps exactly the unreserved set minus "~", which is escaped.
    return QString::fromLatin1(keyword.toUtf8().toPercentEncoding(QByteArray(), QByteArrayLiteral("~")));
}

void ForumNetRequest::logFailure(const QString& selector, const platform::Error& error)
{
    ZEB_LOG_ERROR(u"%@ error code = %zd, description = %@", selector, error.code, error.localizedDescription());
}

ForumNetRequest::OperationPtr ForumNetRequest::send(const Request& request, ReplyHandler handleReply,
                                                    ForumFailureBlock failure)
{
    const Ptr manager = instance();
    // The blocks hold the manager, so a stop that forgets it leaves running requests to end as
    // they would have.
    SuccessBlock onSuccess = [manager, selector = request.selector, handleReply = std::move(handleReply),
                              failure](const OperationPtr& operation, const QVariant& reply) {
        if (std::optional<platform::Error> business = decodeBussinessErrorWithOperation(operation)) {
            if (failure) {
                failure(*business);
                return;
            }
            logFailure(selector, *business);
            return;
        }
        if (std::optional<platform::Error> mappingError = handleReply(reply)) {
            logFailure(selector, *mappingError);
            if (failure)
                failure(httpResponseDataPraseError());
        }
    };
    FailureBlock onFailure = [manager, selector = request.selector, logLine = request.logFailure,
                              failure = std::move(failure)](const OperationPtr& operation, const platform::Error& error) {
        if (logLine)
            logFailure(selector, error);
        platform::Error decoded = error;
        decodeRequestError(decoded, operation);
        if (failure)
            failure(decoded);
    };
    const HeaderBlock header = identityHeader;
    if (request.method == u"POST")
        return manager->POST(request.path, request.parameters, header, std::move(onSuccess), std::move(onFailure));
    if (request.method == u"PUT")
        return manager->PUT(request.path, request.parameters, header, std::move(onSuccess), std::move(onFailure));
    if (request.method == u"DELETE")
        return manager->DELETE(request.path, request.parameters, header, std::move(onSuccess), std::move(onFailure));
    TV_ASSERT(request.method == u"GET");
    return manager->GET(request.path, request.parameters, header, std::move(onSuccess), std::move(onFailure));
}

std::optional<QVariant> ForumNetRequest::sendSynchronous(const Request& request, platform::Error* error)
{
    TV_ASSERT(!platform::DispatchQueue::main()->isCurrent());
    const Ptr manager = instance();
    std::optional<platform::Error> failure;
    const OperationPtr operation = manager->GETSynchronous(request.path, request.parameters, identityHeader, &failure);
    const std::optional<HTTPResponse> response = operation ? operation->response() : std::nullopt;
    if (!response || response->statusCode != 200) {
        if (error && failure)
            *error = *failure;
        return std::nullopt;
    }
    if (std::optional<platform::Error> business = decodeBussinessErrorWithOperation(operation)) {
        if (error)
            *error = *business;
        return std::nullopt;
    }
    // A status-200 reply the HTTP layer could not read is nothing to map: the mapping fails.
    return operation->responseObject();
}
