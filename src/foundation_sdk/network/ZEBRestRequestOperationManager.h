#pragma once

#include "foundation_sdk/model/ZEBModelClass.h"
#include "foundation_sdk/network/ZEBHttpRequestOperationManager.h"
#include "foundation_sdk/network/ZEBRestResponseSerializer.h"

#include <QHash>

#include <mutex>
#include <optional>

// The SDK's REST manager: the request manager's verbs with a before-request handler that may
// change the finished request in place, and a model class into which the JSON reply is mapped
// (see ZEBRestResponseSerializer) before the caller sees it. Requests join as the request
// manager's do; the model class is part of what makes two requests the same.
class ZEBRestRequestOperationManager : public ZEBHttpRequestOperationManager {
public:
    using BeforeRequestHandler = std::function<void(HTTPRequest& request)>;
    using ModelClass = std::optional<ZEBModelClass>;
    using ResponseObjectOut = QVariant*;

    using ZEBHttpRequestOperationManager::ZEBHttpRequestOperationManager;
    using ZEBHttpRequestOperationManager::GET;
    using ZEBHttpRequestOperationManager::POST;
    using ZEBHttpRequestOperationManager::PUT;
    using ZEBHttpRequestOperationManager::PATCH;
    using ZEBHttpRequestOperationManager::DELETE;
    using ZEBHttpRequestOperationManager::GETSynchronous;
    using ZEBHttpRequestOperationManager::POSTSynchronous;
    using ZEBHttpRequestOperationManager::PUTSynchronous;
    using ZEBHttpRequestOperationManager::PATCHSynchronous;
    using ZEBHttpRequestOperationManager::DELETESynchronous;
    using ZEBHttpRequestOperationManager::HTTPRequestOperationWithRequest;
    using ZEBHttpRequestOperationManager::HTTPRequestOperationWithRequestSynchronous;

    // Asynchronous REST verbs.
    OperationPtr GET(const QString& path, const QVariant& parameters, const BeforeRequestHandler& beforeRequest,
                     const ModelClass& modelClass, SuccessBlock success, FailureBlock failure);
    OperationPtr POST(const QString& path, const QVariant& parameters, const BeforeRequestHandler& beforeRequest,
                      const ModelClass& modelClass, SuccessBlock success, FailureBlock failure);
    OperationPtr POST(const QString& path, const QVariant& parameters, const BeforeRequestHandler& beforeRequest,
                      const ConstructingBodyBlock& body, const ModelClass& modelClass, SuccessBlock success,
                      FailureBlock failure);
    OperationPtr POST(const QString& path, const QVariant& parameters, const BeforeRequestHandler& beforeRequest,
                      const ConstructingBodyBlock& body, ProgressBlock uploadProgress, const ModelClass& modelClass,
                      SuccessBlock success, FailureBlock failure);
    OperationPtr PUT(const QString& path, const QVariant& parameters, const BeforeRequestHandler& beforeRequest,
                     const ModelClass& modelClass, SuccessBlock success, FailureBlock failure);
    OperationPtr PATCH(const QString& path, const QVariant& parameters, const BeforeRequestHandler& beforeRequest,
                       const ModelClass& modelClass, SuccessBlock success, FailureBlock failure);
    OperationPtr DELETE(const QString& path, const QVariant& parameters, const BeforeRequestHandler& beforeRequest,
                        const ModelClass& modelClass, SuccessBlock success, FailureBlock failure);

    // Synchronous REST verbs: the finished operation; the mapped reply goes to `responseObject`
    // when the request succeeded (left untouched otherwise), the error to `error`.
    OperationPtr GETSynchronous(const QString& path, const QVariant& parameters, const BeforeRequestHandler& beforeRequest,
                                const ModelClass& modelClass, ResponseObjectOut responseObject, ErrorOut error);
    OperationPtr POSTSynchronous(const QString& path, const QVariant& parameters, const BeforeRequestHandler& beforeRequest,
                                 const ModelClass& modelClass, ResponseObjectOut responseObject, ErrorOut error);
    OperationPtr POSTSynchronous(const QString& path, const QVariant& parameters, const BeforeRequestHandler& beforeRequest,
                                 const ConstructingBodyBlock& body, const ModelClass& modelClass,
                                 ResponseObjectOut responseObject, ErrorOut error);
    OperationPtr POSTSynchronous(const QString& path, const QVariant& parameters, const BeforeRequestHandler& beforeRequest,
                                 const ConstructingBodyBlock& body, ProgressBlock uploadProgress,
                                 const ModelClass& modelClass, ResponseObjectOut responseObject, ErrorOut error);
    OperationPtr PUTSynchronous(const QString& path, const QVariant& parameters, const BeforeRequestHandler& beforeRequest,
                                const ModelClass& modelClass, ResponseObjectOut responseObject, ErrorOut error);
    OperationPtr PATCHSynchronous(const QString& path, const QVariant& parameters,
                                  const BeforeRequestHandler& beforeRequest, const ModelClass& modelClass,
                                  ResponseObjectOut responseObject, ErrorOut error);
    OperationPtr DELETESynchronous(const QString& path, const QVariant& parameters,
                                   const BeforeRequestHandler& beforeRequest, const ModelClass& modelClass,
                                   ResponseObjectOut responseObject, ErrorOut error);

    // The operation for the request with its reply mapped into the model class: a new one, or
    // the running one of the same request (model class included) that it joined.
    OperationPtr HTTPRequestOperationWithRequest(const HTTPRequest& request, const ModelClass& modelClass,
                                                 SuccessBlock success, FailureBlock failure);
    OperationPtr HTTPRequestOperationWithRequestSynchronous(const HTTPRequest& request, ProgressBlock downloadProgress,
                                                            ProgressBlock uploadProgress, const ModelClass& modelClass,
                                                            ResponseObjectOut responseObject, ErrorOut error);

private:
    struct RestCall {
        Call call;
        const BeforeRequestHandler* beforeRequest = nullptr;
    };

    // One serializer per model class, so that requests for the same class read their replies
    // the same way and may join.
    std::shared_ptr<const HTTPResponseSerializer> serializerFor(const ModelClass& modelClass);
    platform::Result<HTTPRequest> buildRestRequest(const RestCall& call) const;
    OperationPtr startRest(const RestCall& call, const ModelClass& modelClass, ProgressBlock uploadProgress,
                           SuccessBlock success, FailureBlock failure);
    OperationPtr runRest(const RestCall& call, const ModelClass& modelClass, ProgressBlock uploadProgress,
                         ResponseObjectOut responseObject, ErrorOut error);
    // The response object of a request that succeeded, and the error, to the out-parameters.
    static void handOut(const OperationPtr& operation, std::optional<platform::Error> failure,
                        ResponseObjectOut responseObject, ErrorOut error);

    std::mutex m_serializersMutex;
    QHash<QString, std::shared_ptr<ZEBRestResponseSerializer>> m_serializers; // guarded by m_serializersMutex
};
