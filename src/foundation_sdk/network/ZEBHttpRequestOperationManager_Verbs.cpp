#include "foundation_sdk/network/ZEBHttpRequestOperationManager.h"

#include "foundation_sdk/network/detail/HTTPMethods.h"

// The verbs: each builds its request and hands it to the asynchronous path or the synchronous
// runner with the reply parsing and progress of its kind.

using Manager = ZEBHttpRequestOperationManager;

Manager::OperationPtr Manager::startVerb(const Call& call, std::shared_ptr<const HTTPResponseSerializer> serializer,
                                         SuccessBlock success, FailureBlock failure)
{
    return enqueue(buildRequest(call), call, std::move(serializer), std::move(success), std::move(failure));
}

Manager::OperationPtr Manager::runVerb(const Call& call, std::shared_ptr<const HTTPResponseSerializer> serializer,
                                       ProgressBlock downloadProgress, ProgressBlock uploadProgress, ErrorOut error)
{
    return runSynchronous(buildRequest(call), call, std::move(serializer), std::move(downloadProgress),
                          std::move(uploadProgress), error);
}

Manager::OperationPtr Manager::GET(const QString& path, const QVariant& parameters, const HeaderBlock& header,
                                   SuccessBlock success, FailureBlock failure)
{
    return startVerb({zeb::detail::kMethodGet, path, parameters, &header}, m_responseSerializer, std::move(success), std::move(failure));
}

Manager::OperationPtr Manager::HEAD(const QString& path, const QVariant& parameters, const HeaderBlock& header,
                                    HeadSuccessBlock success, FailureBlock failure)
{
    // A success block of its own, even without the caller's: a HEAD always joins.
    SuccessBlock headSuccess = [success = std::move(success)](const OperationPtr& operation, const QVariant&) {
        if (success)
            success(operation);
    };
    return startVerb({zeb::detail::kMethodHead, path, parameters, &header}, m_responseSerializer, std::move(headSuccess), std::move(failure));
}

Manager::OperationPtr Manager::POST(const QString& path, const QVariant& parameters, const HeaderBlock& header,
                                    SuccessBlock success, FailureBlock failure)
{
    return startVerb({zeb::detail::kMethodPost, path, parameters, &header}, m_responseSerializer, std::move(success), std::move(failure));
}

Manager::OperationPtr Manager::POST(const QString& path, const QVariant& parameters, const HeaderBlock& header,
                                    const ConstructingBodyBlock& body, SuccessBlock success, FailureBlock failure)
{
    return startVerb({zeb::detail::kMethodPost, path, parameters, &header, &body}, m_responseSerializer, std::move(success),
                      std::move(failure));
}

Manager::OperationPtr Manager::POST(const QString& path, const QVariant& parameters, const HeaderBlock& header,
                                    const ConstructingBodyBlock& body, ProgressBlock uploadProgress,
                                    SuccessBlock success, FailureBlock failure)
{
    OperationPtr operation = startVerb({zeb::detail::kMethodPost, path, parameters, &header, &body}, m_responseSerializer,
                                        std::move(success), std::move(failure));
    operation->setUploadProgressBlock(std::move(uploadProgress));
    return operation;
}

Manager::OperationPtr Manager::PUT(const QString& path, const QVariant& parameters, const HeaderBlock& header,
                                   SuccessBlock success, FailureBlock failure)
{
    return startVerb({zeb::detail::kMethodPut, path, parameters, &header}, m_responseSerializer, std::move(success), std::move(failure));
}

Manager::OperationPtr Manager::PATCH(const QString& path, const QVariant& parameters, const HeaderBlock& header,
                                     SuccessBlock success, FailureBlock failure)
{
    return startVerb({zeb::detail::kMethodPatch, path, parameters, &header}, m_responseSerializer, std::move(success), std::move(failure));
}

Manager::OperationPtr Manager::DELETE(const QString& path, const QVariant& parameters, const HeaderBlock& header,
                                      SuccessBlock success, FailureBlock failure)
{
    return startVerb({zeb::detail::kMethodDelete, path, parameters, &header}, m_responseSerializer, std::move(success), std::move(failure));
}

Manager::OperationPtr Manager::DOWNLOAD(const QString& path, const QVariant& parameters, ProgressBlock downloadProgress,
                                        const HeaderBlock& header, SuccessBlock success, FailureBlock failure)
{
    OperationPtr operation = startVerb({zeb::detail::kMethodGet, path, parameters, &header}, plainDataSerializer(), std::move(success),
                                        std::move(failure));
    operation->setDownloadProgressBlock(std::move(downloadProgress));
    return operation;
}

Manager::OperationPtr Manager::GET(const QString& path, const QVariant& parameters, SuccessBlock success,
                                   FailureBlock failure)
{
    return GET(path, parameters, HeaderBlock(), std::move(success), std::move(failure));
}

Manager::OperationPtr Manager::HEAD(const QString& path, const QVariant& parameters, HeadSuccessBlock success,
                                    FailureBlock failure)
{
    return HEAD(path, parameters, HeaderBlock(), std::move(success), std::move(failure));
}

Manager::OperationPtr Manager::POST(const QString& path, const QVariant& parameters, SuccessBlock success,
                                    FailureBlock failure)
{
    return POST(path, parameters, HeaderBlock(), std::move(success), std::move(failure));
}

Manager::OperationPtr Manager::POST(const QString& path, const QVariant& parameters, const ConstructingBodyBlock& body,
                                    SuccessBlock success, FailureBlock failure)
{
    return POST(path, parameters, HeaderBlock(), body, std::move(success), std::move(failure));
}

Manager::OperationPtr Manager::POST(const QString& path, const QVariant& parameters, const ConstructingBodyBlock& body,
                                    ProgressBlock uploadProgress, SuccessBlock success, FailureBlock failure)
{
    return POST(path, parameters, HeaderBlock(), body, std::move(uploadProgress), std::move(success), std::move(failure));
}

Manager::OperationPtr Manager::PUT(const QString& path, const QVariant& parameters, SuccessBlock success,
                                   FailureBlock failure)
{
    return PUT(path, parameters, HeaderBlock(), std::move(success), std::move(failure));
}

Manager::OperationPtr Manager::PATCH(const QString& path, const QVariant& parameters, SuccessBlock success,
                                     FailureBlock failure)
{
    return PATCH(path, parameters, HeaderBlock(), std::move(success), std::move(failure));
}

Manager::OperationPtr Manager::DELETE(const QString& path, const QVariant& parameters, SuccessBlock success,
                                      FailureBlock failure)
{
    return DELETE(path, parameters, HeaderBlock(), std::move(success), std::move(failure));
}

Manager::OperationPtr Manager::DOWNLOAD(const QString& path, const QVariant& parameters, ProgressBlock downloadProgress,
                                        SuccessBlock success, FailureBlock failure)
{
    return DOWNLOAD(path, parameters, std::move(downloadProgress), HeaderBlock(), std::move(success), std::move(failure));
}

Manager::OperationPtr Manager::GETSynchronous(const QString& path, const QVariant& parameters, const HeaderBlock& header,
                                              ErrorOut error)
{
    return runVerb({zeb::detail::kMethodGet, path, parameters, &header}, m_responseSerializer, nullptr, nullptr, error);
}

Manager::OperationPtr Manager::HEADSynchronous(const QString& path, const QVariant& parameters, const HeaderBlock& header,
                                               ErrorOut error)
{
    return runVerb({zeb::detail::kMethodHead, path, parameters, &header}, plainDataSerializer(), nullptr, nullptr, error);
}

Manager::OperationPtr Manager::POSTSynchronous(const QString& path, const QVariant& parameters, const HeaderBlock& header,
                                               ErrorOut error)
{
    return runVerb({zeb::detail::kMethodPost, path, parameters, &header}, m_responseSerializer, nullptr, nullptr, error);
}

Manager::OperationPtr Manager::POSTSynchronous(const QString& path, const QVariant& parameters, const HeaderBlock& header,
                                               const ConstructingBodyBlock& body, ErrorOut error)
{
    return runVerb({zeb::detail::kMethodPost, path, parameters, &header, &body}, m_responseSerializer, nullptr, nullptr, error);
}

Manager::OperationPtr Manager::POSTSynchronous(const QString& path, const QVariant& parameters, const HeaderBlock& header,
                                               const ConstructingBodyBlock& body, ProgressBlock uploadProgress,
                                               ErrorOut error)
{
    return runVerb({zeb::detail::kMethodPost, path, parameters, &header, &body}, m_responseSerializer, nullptr,
                          std::move(uploadProgress), error);
}

Manager::OperationPtr Manager::PUTSynchronous(const QString& path, const QVariant& parameters, const HeaderBlock& header,
                                              ErrorOut error)
{
    return runVerb({zeb::detail::kMethodPut, path, parameters, &header}, m_responseSerializer, nullptr, nullptr, error);
}

Manager::OperationPtr Manager::PATCHSynchronous(const QString& path, const QVariant& parameters, const HeaderBlock& header,
                                                ErrorOut error)
{
    return runVerb({zeb::detail::kMethodPatch, path, parameters, &header}, m_responseSerializer, nullptr, nullptr, error);
}

Manager::OperationPtr Manager::DELETESynchronous(const QString& path, const QVariant& parameters,
                                                 const HeaderBlock& header, ErrorOut error)
{
    return runVerb({zeb::detail::kMethodDelete, path, parameters, &header}, m_responseSerializer, nullptr, nullptr, error);
}

Manager::OperationPtr Manager::DOWNLOADSynchronous(const QString& path, const QVariant& parameters,
                                                   ProgressBlock downloadProgress, const HeaderBlock& header,
                                                   ErrorOut error)
{
    return runVerb({zeb::detail::kMethodGet, path, parameters, &header}, plainDataSerializer(), std::move(downloadProgress), nullptr,
                          error);
}

Manager::OperationPtr Manager::GETSynchronous(const QString& path, const QVariant& parameters, ErrorOut error)
{
    return GETSynchronous(path, parameters, HeaderBlock(), error);
}

Manager::OperationPtr Manager::HEADSynchronous(const QString& path, const QVariant& parameters, ErrorOut error)
{
    return HEADSynchronous(path, parameters, HeaderBlock(), error);
}

Manager::OperationPtr Manager::POSTSynchronous(const QString& path, const QVariant& parameters, ErrorOut error)
{
    return POSTSynchronous(path, parameters, HeaderBlock(), error);
}

Manager::OperationPtr Manager::POSTSynchronous(const QString& path, const QVariant& parameters,
                                               const ConstructingBodyBlock& body, ErrorOut error)
{
    return POSTSynchronous(path, parameters, HeaderBlock(), body, error);
}

Manager::OperationPtr Manager::POSTSynchronous(const QString& path, const QVariant& parameters,
                                               const ConstructingBodyBlock& body, ProgressBlock uploadProgress,
                                               ErrorOut error)
{
    return POSTSynchronous(path, parameters, HeaderBlock(), body, std::move(uploadProgress), error);
}

Manager::OperationPtr Manager::PUTSynchronous(const QString& path, const QVariant& parameters, ErrorOut error)
{
    return PUTSynchronous(path, parameters, HeaderBlock(), error);
}

Manager::OperationPtr Manager::PATCHSynchronous(const QString& path, const QVariant& parameters, ErrorOut error)
{
    return PATCHSynchronous(path, parameters, HeaderBlock(), error);
}

Manager::OperationPtr Manager::DELETESynchronous(const QString& path, const QVariant& parameters, ErrorOut error)
{
    return DELETESynchronous(path, parameters, HeaderBlock(), error);
}

Manager::OperationPtr Manager::DOWNLOADSynchronous(const QString& path, const QVariant& parameters,
                                                   ProgressBlock downloadProgress, ErrorOut error)
{
    return DOWNLOADSynchronous(path, parameters, std::move(downloadProgress), HeaderBlock(), error);
}
