#include "foundation/network/ExplainedStatusError.h"

#include "foundation/category/SafeDictionary.h"

#include "platform/Log.h"

void decodeExplainedStatusError(std::optional<platform::Error>* error, const HTTPRequestOperation& operation,
                                const QString& caller)
{
    if (!error || !*error)
        return;
    const std::optional<HTTPResponse> response = operation.response();
    const int status = response ? response->statusCode : 0;
    if (status == 0)
        return;
    const QVariant object = operation.responseObject();
    const bool explained = status == 400 || status == 409 || status == 500;
    if (!explained || object.typeId() != QMetaType::QVariantMap) {
        *error = platform::Error{(*error)->domain, status, {}};
        return;
    }
    LOG_ERROR(u"%@ error responseObject = %@", caller, QString::fromUtf8(operation.responseData()));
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
