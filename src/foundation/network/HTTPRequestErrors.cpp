#include "foundation/network/HTTPRequestErrors.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/network/HTTPResponseSerializer.h"
#include "foundation/network/URLErrors.h"

#include "platform/Log.h"
#include "platform/NotificationCenter.h"

#include <QStringDecoder>

namespace {

// The header fields for a log line: values of cookies, credentials and secret headers masked.
QVariantMap loggableHeaderFields(const HTTPHeaderFields& fields)
{
    QVariantMap map;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        const QString line = it.key() + QStringLiteral(": ") + it.value();
        const bool secret = platform::log::redact(line) != line;
        map.insert(it.key(), secret ? QStringLiteral("***") : it.value());
    }
    return map;
}

// The body as UTF-8 text; the empty text without a body; nothing (an invalid value) when the
// bytes are not UTF-8, as an upload's file data is not.
QVariant loggableBody(const QByteArray& body)
{
    if (body.isEmpty())
        return QString();
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(body);
    if (decoder.hasError())
        return {};
    return text;
}

} // namespace

void BaseHTTPRequestErrorLog(const HTTPRequestOperation::Ptr& operation)
{
    if (!operation)
        return;
    const std::optional<HTTPResponse> response = operation->response();
    if (response && response->statusCode == 401) {
        dispatch_async_counted(platform::DispatchQueue::global(), [operation] {
            platform::NotificationCenter::defaultCenter().post(BaseHTTPRequestOperationUnauthorizedNotification,
                                                               operation);
        });
    }
    const HTTPRequest& request = operation->request();
    const std::optional<platform::Error> error = operation->error();
    const QVariant body = loggableBody(request.body);
    const QVariantMap requestHeaders = loggableHeaderFields(request.headerFields);
    if (response) {
        if (!error)
            return;
        // What needs attention is which request failed and how. The whole exchange, the reply's
        // header fields and text with it, is for a closer look.
        LOG_ERROR(u"%@ '%@' failed: StatusCode(%ld) error:code(%ld) Reason(%@)", request.method, request.url.toString(),
                  response->statusCode, error->code, error->localizedDescription());
        LOG_DEBUG(u"\n%@ '%@': %@ %@ \n response:StatusCode(%ld) header(%@) string(%@)\n", request.method,
                  request.url.toString(), requestHeaders, body, response->statusCode,
                  loggableHeaderFields(response->headerFields), operation->responseString());
        return;
    }
    QString line = platform::format(u"\n%@ '%@': %@ %@ \nresponse:not response\n", request.method, request.url.toString(),
                                    requestHeaders, body);
    if (error)
        line += platform::format(u"error:code(%ld) Reason(%@)\n", error->code, error->localizedDescription());
    LOG_ERROR(u"%@", line);
}

bool isRequestCancelledError(const std::optional<platform::Error>& error)
{
    return error && error->domain == URLErrors::kDomain && error->code == URLErrors::Cancelled;
}

QString requestErrorDisplayMessage(const std::optional<platform::Error>& error)
{
    if (!error)
        return QStringLiteral("");
    if (error->domain == HTTPResponseSerializer::kErrorDomain
        && (error->code == URLErrors::CannotDecodeContentData || error->code == URLErrors::BadServerResponse))
        return HTTPRequestOperation::localizedStringForCode(error->code);
    // A body that does not parse as JSON is data the client cannot read, as one of the wrong
    // content type is: without a text, a failed refresh would tell the person nothing.
    if (error->domain == JSONResponseSerializer::kParseErrorDomain && error->code == JSONResponseSerializer::kParseErrorCode)
        return HTTPRequestOperation::localizedStringForCode(URLErrors::CannotDecodeContentData);
    if (error->domain == URLErrors::kDomain && error->code != URLErrors::Cancelled)
        return error->localizedDescription();
    return QStringLiteral("");
}

void fillOutError(std::optional<platform::Error>* error, const QString& domain, qint64 code,
                  const QString& description, const QString& failureReason, const QString& recoverySuggestion,
                  const QStringList& recoveryOptions)
{
    if (!error)
        return;
    platform::Error made{domain, code, {}};
    if (!description.isNull())
        made.userInfo.insert(platform::Error::kLocalizedDescriptionKey, description);
    if (!failureReason.isNull())
        made.userInfo.insert(platform::Error::kLocalizedFailureReasonKey, failureReason);
    if (!recoverySuggestion.isNull())
        made.userInfo.insert(platform::Error::kLocalizedRecoverySuggestionKey, recoverySuggestion);
    if (!recoveryOptions.isEmpty())
        made.userInfo.insert(platform::Error::kLocalizedRecoveryOptionsKey, recoveryOptions);
    *error = std::move(made);
}
