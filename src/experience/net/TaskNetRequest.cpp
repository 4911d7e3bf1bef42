#include "experience/net/TaskNetRequest.h"

#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation/foundation_framework/ZqHTTPErrorManager.h"
#include "foundation/network/ExplainedStatusError.h"
#include "foundation/network/HTTPResponseSerializer.h"
#include "foundation_sdk/model/ZEBJSONAdapter.h"
#include "user/core/CurUserInfo.h"

#include "platform/Log.h"

#include <mutex>

namespace {

std::mutex& sharedManagerMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<TaskNetRequest>& sharedManager() // guarded by sharedManagerMutex()
{
    static std::shared_ptr<TaskNetRequest> manager;
    return manager;
}

HTTPHeaderFields withSessionCookies(const HTTPHeaderFields& fields)
{
    return CurUserInfo::instance().sessionCookieProperties(fields);
}

std::shared_ptr<const HTTPResponseSerializer> taskReplySerializer()
{
    auto serializer = std::make_shared<JSONResponseSerializer>();
    serializer->setAcceptableContentTypes(QStringList{QStringLiteral("application/json"), QStringLiteral("text/json"),
                                                      QStringLiteral("text/javascript"), QStringLiteral("text/html"),
                                                      QStringLiteral("text/plain")});
    return serializer;
}

// The record of a reply, or the mapper's error.
template<typename Record>
platform::Result<std::shared_ptr<Record>> recordOfReply(const QVariant& reply)
{
    if (reply.typeId() != QMetaType::QVariantMap)
        return platform::Error{ZEBJSONAdapter::kErrorDomain, ZEBJSONAdapter::ErrorInvalidJSONDictionary,
                               {{platform::Error::kLocalizedDescriptionKey, QStringLiteral("the reply is no object")}}};
    platform::Error error;
    const QVariant model = ZEBJSONAdapter::modelOfClass(ZEBModelClass::of<Record>(), reply.toMap(), &error);
    if (!model.isValid())
        return error;
    return zeb_modelCast<Record>(model);
}

// Hands a mapped reply to the success block, or the parse error to the failure block.
template<typename Record>
void deliverReply(const QString& method, const QVariant& reply, const TaskNetRequest::Success<Record>& success,
                  const TaskNetRequest::Failure& failure)
{
    const platform::Result<std::shared_ptr<Record>> record = recordOfReply<Record>(reply);
    if (!record) {
        LOG_ERROR(u"%@ error code = %zd, description = %@", method, record.error().code,
                  record.error().localizedDescription());
        if (failure)
            failure(ZqHTTPErrorManager::httpResponseDataPraseError());
        return;
    }
    if (success)
        success(record.value());
}

void deliverFailure(const QString& method, const HTTPRequestOperation& operation, const platform::Error& error,
                    const TaskNetRequest::Failure& failure)
{
    LOG_ERROR(u"%@ error code = %zd, description = %@", method, error.code, error.localizedDescription());
    std::optional<platform::Error> decoded = error;
    TaskNetRequest::decodeRequestError(&decoded, operation);
    if (failure)
        failure(*decoded);
}

enum class Verb { Get, Post };

template<typename Record>
TaskNetRequest::Handle startRequest(const QString& method, Verb verb, const QString& path, const QVariant& body,
                                    TaskNetRequest::Success<Record> success, TaskNetRequest::Failure failure)
{
    const auto manager = TaskNetRequest::instance();
    // The blocks hold the manager, so a request outlives destoryNetManager().
    auto onReply = [method, success, failure, manager](const BaseHTTPRequestOperationManager::OperationPtr&,
                                                       const QVariant& reply) {
        deliverReply<Record>(method, reply, success, failure);
    };
    auto onFailure = [method, failure, manager](const BaseHTTPRequestOperationManager::OperationPtr& operation,
                                                const platform::Error& error) {
        deliverFailure(method, *operation, error, failure);
    };
    auto operation = verb == Verb::Get ? manager->GET(path, QVariant(), withSessionCookies, onReply, onFailure)
                                       : manager->POST(path, body, withSessionCookies, onReply, onFailure);
    return std::make_shared<ZqNetRequestOperation>(std::move(operation));
}

} // namespace

TaskNetRequest::TaskNetRequest(const QUrl& baseURL) : BaseHTTPRequestOperationManager(baseURL)
{
    setResponseSerializer(taskReplySerializer());
    const auto timeout =
        zq_fileConfigNetworkingTimeout(ZqBaseFileConfigManager::shareManager().networkingConfigAttributes());
    if (timeout > 0) // an unconfigured time-out keeps the serializer's default
        requestSerializer().setTimeoutInterval(static_cast<double>(timeout));
}

std::shared_ptr<TaskNetRequest> TaskNetRequest::instance()
{
    std::lock_guard lock(sharedManagerMutex());
    auto& manager = sharedManager();
    if (!manager)
        manager = std::make_shared<TaskNetRequest>(configuredBaseURL());
    return manager;
}

void TaskNetRequest::destoryNetManager()
{
    std::shared_ptr<TaskNetRequest> dropped;
    std::lock_guard lock(sharedManagerMutex());
    // Released after the lock, in case this was the last holder.
    dropped = std::move(sharedManager());
}

QUrl TaskNetRequest::baseURLOfHost(const QString& host)
{
    // The closing "/" makes "ajax" a folder that the task paths go below.
    return baseURLFromHost(host + QStringLiteral("/ajax/"));
}

QUrl TaskNetRequest::configuredBaseURL()
{
    const QVariantMap hosts =
        zq_fileConfigKivCurrentVersionApiURL(ZqBaseFileConfigManager::shareManager().kivApiAttributes()).toMap();
    return baseURLOfHost(hosts.value(QStringLiteral("oa")).toString());
}

TaskNetRequest::Handle TaskNetRequest::getTodayTaskListWithSuccess(Success<TasksListInfo> success, Failure failure)
{
    return startRequest<TasksListInfo>(QStringLiteral("getTodayTaskListWithSuccess"), Verb::Get, QStringLiteral("tasks"),
                                       QVariant(), std::move(success), std::move(failure));
}

TaskNetRequest::Handle TaskNetRequest::getFlauntClassmateListWithSuccess(Success<FlauntInfo> success, Failure failure)
{
    return startRequest<FlauntInfo>(QStringLiteral("getFlauntClassmateListWithSuccess"), Verb::Get,
                                    QStringLiteral("tasks/finish"), QVariant(), std::move(success), std::move(failure));
}

TaskNetRequest::Handle TaskNetRequest::getMyTaskWithSuccess(Success<MyTaskInfo> success, Failure failure)
{
    return startRequest<MyTaskInfo>(QStringLiteral("getMyTaskWithSuccess"), Verb::Get, QStringLiteral("tasks/personal"),
                                    QVariant(), std::move(success), std::move(failure));
}

TaskNetRequest::Handle TaskNetRequest::getMyTodayGetExpWithSuccess(Success<MyRewardInfo> success, Failure failure)
{
    return startRequest<MyRewardInfo>(QStringLiteral("getMyTodayGetExpWithSuccess"), Verb::Get,
                                      QStringLiteral("tasks/reward"), QVariant(), std::move(success), std::move(failure));
}

TaskNetRequest::Handle TaskNetRequest::changeTaskNewOrNotStatuWithDictionary(const QVariantMap& body,
                                                                            Success<MyRewardInfo> success,
                                                                            Failure failure)
{
    return startRequest<MyRewardInfo>(QStringLiteral("changeTaskNewOrNotStatuWithDictionary"), Verb::Post,
                                      QStringLiteral("tasks/edit"), body, std::move(success), std::move(failure));
}

TaskNetRequest::Handle TaskNetRequest::getSycMyTodayGetExpWithSuccess(Success<MyRewardInfo> success, Failure failure)
{
    const QString method = QStringLiteral("getSycMyTodayGetExpWithSuccess");
    std::optional<platform::Error> error;
    auto operation = instance()->GETSynchronous(QStringLiteral("tasks/reward"), QVariant(), withSessionCookies, &error);
    auto handle = std::make_shared<ZqNetRequestOperation>(operation);
    const std::optional<HTTPResponse> response = operation->response();
    if (response && response->statusCode == 200 && !error) {
        deliverReply<MyRewardInfo>(method, operation->responseObject(), success, failure);
        return handle;
    }
    const platform::Error failed = error.value_or(platform::Error{
        BaseHTTPRequestOperationManagerErrorDomain, response ? response->statusCode : 0, {}});
    deliverFailure(method, *operation, failed, failure);
    return handle;
}

void TaskNetRequest::decodeRequestError(std::optional<platform::Error>* error, const HTTPRequestOperation& operation)
{
    decodeExplainedStatusError(error, operation, QStringLiteral("decodeRequestError"));
}
