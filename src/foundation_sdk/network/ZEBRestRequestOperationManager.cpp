#include "foundation_sdk/network/ZEBRestRequestOperationManager.h"

#include "foundation_sdk/network/detail/HTTPMethods.h"

using RestManager = ZEBRestRequestOperationManager;

std::shared_ptr<const HTTPResponseSerializer> RestManager::serializerFor(const ModelClass& modelClass)
{
    const QString name = modelClass ? modelClass->name() : QString();
    std::lock_guard lock(m_serializersMutex);
    std::shared_ptr<ZEBRestResponseSerializer>& serializer = m_serializers[name];
    if (!serializer)
        serializer = ZEBRestResponseSerializer::serializerWithModelClass(modelClass);
    return serializer;
}

platform::Result<HTTPRequest> RestManager::buildRestRequest(const RestCall& call) const
{
    platform::Result<HTTPRequest> request = buildRequest(call.call);
    if (request && call.beforeRequest && *call.beforeRequest)
        (*call.beforeRequest)(request.value());
    return request;
}

RestManager::OperationPtr RestManager::HTTPRequestOperationWithRequest(const HTTPRequest& request,
                                                                       const ModelClass& modelClass,
                                                                       SuccessBlock success, FailureBlock failure)
{
    return HTTPRequestOperationWithRequest(request, serializerFor(modelClass), std::move(success), std::move(failure));
}

RestManager::OperationPtr RestManager::HTTPRequestOperationWithRequestSynchronous(const HTTPRequest& request,
                                                                                  ProgressBlock downloadProgress,
                                                                                  ProgressBlock uploadProgress,
                                                                                  const ModelClass& modelClass,
                                                                                  ResponseObjectOut responseObject,
                                                                                  ErrorOut error)
{
    std::optional<platform::Error> failure;
    OperationPtr operation = HTTPRequestOperationWithRequestSynchronous(
        request, std::move(downloadProgress), std::move(uploadProgress), serializerFor(modelClass), &failure);
    handOut(operation, std::move(failure), responseObject, error);
    return operation;
}

RestManager::OperationPtr RestManager::startRest(const RestCall& call, const ModelClass& modelClass,
                                                 ProgressBlock uploadProgress, SuccessBlock success,
                                                 FailureBlock failure)
{
    OperationPtr operation =
        enqueue(buildRestRequest(call), call.call, serializerFor(modelClass), std::move(success), std::move(failure));
    if (uploadProgress)
        operation->setUploadProgressBlock(std::move(uploadProgress));
    return operation;
}

RestManager::OperationPtr RestManager::runRest(const RestCall& call, const ModelClass& modelClass,
                                               ProgressBlock uploadProgress, ResponseObjectOut responseObject,
                                               ErrorOut error)
{
    std::optional<platform::Error> failure;
    OperationPtr operation = runSynchronous(buildRestRequest(call), call.call, serializerFor(modelClass), nullptr,
                                            std::move(uploadProgress), &failure);
    handOut(operation, std::move(failure), responseObject, error);
    return operation;
}

void RestManager::handOut(const OperationPtr& operation, std::optional<platform::Error> failure,
                          ResponseObjectOut responseObject, ErrorOut error)
{
    if (!failure && responseObject)
        *responseObject = operation->responseObject();
    if (error)
        *error = std::move(failure);
}

RestManager::OperationPtr RestManager::GET(const QString& path, const QVariant& parameters,
                                           const BeforeRequestHandler& beforeRequest, const ModelClass& modelClass,
                                           SuccessBlock success, FailureBlock failure)
{
    return startRest({{zeb::detail::kMethodGet, path, parameters}, &beforeRequest}, modelClass, nullptr, std::move(success), std::move(failure));
}

RestManager::OperationPtr RestManager::POST(const QString& path, const QVariant& parameters,
                                            const BeforeRequestHandler& beforeRequest, const ModelClass& modelClass,
                                            SuccessBlock success, FailureBlock failure)
{
    return startRest({{zeb::detail::kMethodPost, path, parameters}, &beforeRequest}, modelClass, nullptr, std::move(success),
                     std::move(failure));
}

RestManager::OperationPtr RestManager::POST(const QString& path, const QVariant& parameters,
                                            const BeforeRequestHandler& beforeRequest, const ConstructingBodyBlock& body,
                                            const ModelClass& modelClass, SuccessBlock success, FailureBlock failure)
{
    return startRest({{zeb::detail::kMethodPost, path, parameters, nullptr, &body}, &beforeRequest}, modelClass, nullptr,
                     std::move(success), std::move(failure));
}

RestManager::OperationPtr RestManager::POST(const QString& path, const QVariant& parameters,
                                            const BeforeRequestHandler& beforeRequest, const ConstructingBodyBlock& body,
                                            ProgressBlock uploadProgress, const ModelClass& modelClass,
                                            SuccessBlock success, FailureBlock failure)
{
    return startRest({{zeb::detail::kMethodPost, path, parameters, nullptr, &body}, &beforeRequest}, modelClass, std::move(uploadProgress),
                     std::move(success), std::move(failure));
}

RestManager::OperationPtr RestManager::PUT(const QString& path, const QVariant& parameters,
                                           const BeforeRequestHandler& beforeRequest, const ModelClass& modelClass,
                                           SuccessBlock success, FailureBlock failure)
{
    return startRest({{zeb::detail::kMethodPut, path, parameters}, &beforeRequest}, modelClass, nullptr, std::move(success), std::move(failure));
}

RestManager::OperationPtr RestManager::PATCH(const QString& path, const QVariant& parameters,
                                             const BeforeRequestHandler& beforeRequest, const ModelClass& modelClass,
                                             SuccessBlock success, FailureBlock failure)
{
    return startRest({{zeb::detail::kMethodPatch, path, parameters}, &beforeRequest}, modelClass, nullptr, std::move(success),
                     std::move(failure));
}

RestManager::OperationPtr RestManager::DELETE(const QString& path, const QVariant& parameters,
                                              const BeforeRequestHandler& beforeRequest, const ModelClass& modelClass,
                                              SuccessBlock success, FailureBlock failure)
{
    return startRest({{zeb::detail::kMethodDelete, path, parameters}, &beforeRequest}, modelClass, nullptr, std::move(success),
                     std::move(failure));
}

RestManager::OperationPtr RestManager::GETSynchronous(const QString& path, const QVariant& parameters,
                                                      const BeforeRequestHandler& beforeRequest,
                                                      const ModelClass& modelClass, ResponseObjectOut responseObject,
                                                      ErrorOut error)
{
    return runRest({{zeb::detail::kMethodGet, path, parameters}, &beforeRequest}, modelClass, nullptr, responseObject, error);
}

RestManager::OperationPtr RestManager::POSTSynchronous(const QString& path, const QVariant& parameters,
                                                       const BeforeRequestHandler& beforeRequest,
                                                       const ModelClass& modelClass, ResponseObjectOut responseObject,
                                                       ErrorOut error)
{
    return runRest({{zeb::detail::kMethodPost, path, parameters}, &beforeRequest}, modelClass, nullptr, responseObject, error);
}

RestManager::OperationPtr RestManager::POSTSynchronous(const QString& path, const QVariant& parameters,
                                                       const BeforeRequestHandler& beforeRequest,
                                                       const ConstructingBodyBlock& body, const ModelClass& modelClass,
                                                       ResponseObjectOut responseObject, ErrorOut error)
{
    return runRest({{zeb::detail::kMethodPost, path, parameters, nullptr, &body}, &beforeRequest}, modelClass, nullptr, responseObject,
                   error);
}

RestManager::OperationPtr RestManager::POSTSynchronous(const QString& path, const QVariant& parameters,
                                                       const BeforeRequestHandler& beforeRequest,
                                                       const ConstructingBodyBlock& body, ProgressBlock uploadProgress,
                                                       const ModelClass& modelClass, ResponseObjectOut responseObject,
                                                       ErrorOut error)
{
    return runRest({{zeb::detail::kMethodPost, path, parameters, nullptr, &body}, &beforeRequest}, modelClass, std::move(uploadProgress),
                   responseObject, error);
}

RestManager::OperationPtr RestManager::PUTSynchronous(const QString& path, const QVariant& parameters,
                                                      const BeforeRequestHandler& beforeRequest,
                                                      const ModelClass& modelClass, ResponseObjectOut responseObject,
                                                      ErrorOut error)
{
    return runRest({{zeb::detail::kMethodPut, path, parameters}, &beforeRequest}, modelClass, nullptr, responseObject, error);
}

RestManager::OperationPtr RestManager::PATCHSynchronous(const QString& path, const QVariant& parameters,
                                                        const BeforeRequestHandler& beforeRequest,
                                                        const ModelClass& modelClass, ResponseObjectOut responseObject,
                                                        ErrorOut error)
{
    return runRest({{zeb::detail::kMethodPatch, path, parameters}, &beforeRequest}, modelClass, nullptr, responseObject, error);
}

RestManager::OperationPtr RestManager::DELETESynchronous(const QString& path, const QVariant& parameters,
                                                         const BeforeRequestHandler& beforeRequest,
                                                         const ModelClass& modelClass, ResponseObjectOut responseObject,
                                                         ErrorOut error)
{
    return runRest({{zeb::detail::kMethodDelete, path, parameters}, &beforeRequest}, modelClass, nullptr, responseObject, error);
}
