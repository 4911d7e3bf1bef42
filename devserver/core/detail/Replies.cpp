#include "devserver/core/detail/Replies.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace devserver::detail {

loopback_http::HttpResponse jsonReply(const QJsonObject& object, int status)
{
    return loopback_http::HttpResponse::json(object, status);
}

loopback_http::HttpResponse jsonReply(const QJsonArray& array, int status)
{
    return loopback_http::HttpResponse::json(array, status);
}

loopback_http::HttpResponse errorReply(int status, const QString& message)
{
    return loopback_http::HttpResponse::json(QJsonObject{{QStringLiteral("msg"), message}}, status);
}

std::optional<loopback_http::HttpResponse> replyWithBody(int status, const QJsonValue& body)
{
    if (body.isObject())
        return loopback_http::HttpResponse::json(body.toObject(), status);
    if (body.isArray())
        return loopback_http::HttpResponse::json(body.toArray(), status);
    if (body.isString())
        return loopback_http::HttpResponse::text(body.toString(), status);
    if (body.isNull() || body.isUndefined())
        return loopback_http::HttpResponse(status);
    return std::nullopt;
}

loopback_http::HttpResponse delayedBy(qint64 latencyMs, loopback_http::HttpResponse response)
{
    if (latencyMs > 0)
        response.setDelay(std::chrono::milliseconds(latencyMs));
    return response;
}

std::optional<QJsonObject> jsonObjectBody(const loopback_http::HttpRequest& request)
{
    const QJsonDocument document = request.jsonBody();
    if (!document.isObject())
        return std::nullopt;
    return document.object();
}

bool bodyIsEmptyOrObject(const loopback_http::HttpRequest& request)
{
    return request.body().trimmed().isEmpty() || jsonObjectBody(request).has_value();
}

loopback_http::HttpResponse notAnObjectReply()
{
    return errorReply(400, QStringLiteral("请求体不是 JSON 对象"));
}

} // namespace devserver::detail
