#include "foundation_sdk/network/ZEBHTTPRequestErrorLog.h"

#include "foundation_sdk/log/ZEBLog.h"
#include "foundation_sdk/network/ZEBHTTPRequestHandlePool.h"

#include "foundation/network/HTTPRequestErrors.h"
#include "foundation/network/URLErrors.h"

#include "platform/NotificationCenter.h"

#include <QStringDecoder>

namespace {

// The header fields for the log line, with the value of every field that names a secret
// (cookies, session ids, identity keys, secret headers) shown as "***".
QVariantMap loggableHeaderFields(const HTTPHeaderFields& fields)
{
    QVariantMap loggable;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        const QString line = it.key() + QStringLiteral(": ") + it.value();
        loggable.insert(it.key(), platform::log::redact(line) != line ? QStringLiteral("***") : it.value());
    }
    return loggable;
}

// The request body as UTF-8 text; the empty text without a body; nothing when the bytes are
// not UTF-8 (an upload's file data).
QVariant loggableBody(const QByteArray& body)
{
    if (body.isEmpty())
        return QStringLiteral("");
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(body);
    return decoder.hasError() ? QVariant() : QVariant(text);
}

void postUnauthorized(const ZEBHTTPRequestOperation::Ptr& operation)
{
    const QString url = operation->request().url.toString(QUrl::FullyEncoded);
    QVariantMap userInfo;
    if (!url.isEmpty())
        userInfo.insert(URLErrors::kFailingURLStringKey, url);
    platform::DispatchQueue::global()->async([operation, userInfo] {
        platform::NotificationCenter::defaultCenter().post(BaseHTTPRequestOperationUnauthorizedNotification, operation, userInfo);
    });
}

} // namespace

void zeb_HTTPRequestErrorLog(const ZEBHTTPRequestOperation::Ptr& operation)
{
    if (!operation)
        return;
    const HTTPRequest& request = operation->request();
    const std::optional<platform::Error> error = operation->error();
    if (error)
        ZEBHTTPRequestHandlePool::sharedPool().handleError(*error, request);
    const std::optional<HTTPResponse> response = operation->response();
    if (response && response->statusCode == 401)
        postUnauthorized(operation);

    const QVariant body = loggableBody(request.body);
    const QVariantMap requestHeaders = loggableHeaderFields(request.headerFields);
    const QString url = request.url.toString(QUrl::FullyEncoded);
    QString line;
    if (response) {
        if (!error)
            return;
        line = platform::format(u"\n%@ '%@': %@ %@ \n response:StatusCode(%ld) header(%@) string(%@)\n", request.method,
                                url, requestHeaders, body, response->statusCode,
                                loggableHeaderFields(response->headerFields), operation->responseString());
    } else {
        line = platform::format(u"\n%@ '%@': %@ %@ \nresponse:not response\n", request.method, url, requestHeaders, body);
        if (error)
            line += platform::format(u"error:code(%ld) Reason(%@)\n", error->code, error->localizedDescription());
    }
    ZEB_LOG_ERROR(u"%@", line);
}

bool zeb_isRequestCancelledError(const std::optional<platform::Error>& error)
{
    return error && error->domain == URLErrors::kDomain && error->code == URLErrors::Cancelled;
}
