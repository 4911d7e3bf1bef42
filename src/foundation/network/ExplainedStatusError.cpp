#include "foundation/network/ExplainedStatusError.h"

#include "foundation/category/SafeDictionary.h"

#include "platform/Log.h"

void decodeExplainedStatusError(std::optional<platform::Error>* error, const HTTPRequestOperation& operation,
                                const QString& caller)
{
    const std::optional<HTTPResponse> response = operation.response();
    decodeExplainedStatusError(error, response ? response->statusCode : 0, operation.responseObject(),
                               operation.responseData(), caller);
}

void decodeExplainedStatusError(std::optional<platform::Error>* error, int status, const QVariant& object,
                                const QByteArray& body, const QString& caller)
{
    if (!error || !*error || status == 0)
        return;
    const bool explained = status == 400 || status == 409 || status == 500;
    if (!explained || object.typeId() != QMetaType::QVariantMap) {
        *error = platform::Error{(*error)->domain, status, {}};
        return;
    }
    LOG_ERROR(u"%@ error responseObject = %@", caller, QString::fromUtf8(body));
    const QVariantMap reply = object.toMap();
    QVariantMap userInfo;
    const QString message = safeObjectForKey(reply, QStringLiteral("err_msg")).toString();
    if (!message.isEmpty())
        userInfo.insert(platform::Error::kLocalizedDescriptionKey, message);
    const QVariant errData = safeObjectForKey(reply, QStringLiteral("err_data"));
    if (errData.isValid())
        userInfo.insert(platform::Error::kLocalizedRecoveryOptionsKey, errData);
    *error = platform::Error{(*error)->domain, status, userInfo};
}
