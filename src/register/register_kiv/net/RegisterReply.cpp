#include "register/register_kiv/net/RegisterReply.h"

#include <QJsonDocument>
#include <QJsonObject>

RegisterReply RegisterReply::of(const HTTPRequestOperation::Ptr& operation, const platform::Error* transportError)
{
    RegisterReply reply;
    const std::optional<HTTPResponse> response = operation->response();
    if (!response) {
        if (transportError)
            reply.message = HTTPRequestOperation::localizedStringForCode(transportError->code);
        return reply;
    }
    return ofResponse(response->statusCode, operation->responseString());
}

RegisterReply RegisterReply::ofResponse(int status, const QString& text)
{
    RegisterReply reply;
    reply.status = status;
    const QJsonDocument body = QJsonDocument::fromJson(text.toUtf8());
    if (body.isObject()) {
        reply.dictionary = body.object().toVariantMap();
        const QVariant message = reply.dictionary->value(QStringLiteral("msg"));
        if (message.isValid() && !message.isNull())
            reply.message = message.toString();
    }
    return reply;
}

BaseHTTPRequestOperationManager::SuccessBlock RegisterReply::onSuccess(Reader read)
{
    return [read = std::move(read)](const HTTPRequestOperation::Ptr& operation, const QVariant&) {
        read(operation, of(operation, nullptr));
    };
}

BaseHTTPRequestOperationManager::FailureBlock RegisterReply::onFailure(Reader read)
{
    return [read = std::move(read)](const HTTPRequestOperation::Ptr& operation, const platform::Error& error) {
        read(operation, of(operation, &error));
    };
}
