#include "loopback_http/HttpResponse.h"

namespace loopback_http {

HttpResponse::HttpResponse(int status) : m_status(status) {}

HttpResponse HttpResponse::json(const QJsonDocument& document, int status)
{
    return bytes(document.toJson(QJsonDocument::Compact), "application/json; charset=utf-8", status);
}

HttpResponse HttpResponse::json(const QJsonObject& object, int status)
{
    return json(QJsonDocument(object), status);
}

HttpResponse HttpResponse::json(const QJsonArray& array, int status)
{
    return json(QJsonDocument(array), status);
}

HttpResponse HttpResponse::text(const QString& text, int status)
{
    return bytes(text.toUtf8(), "text/plain; charset=utf-8", status);
}

HttpResponse HttpResponse::bytes(QByteArray body, QByteArray contentType, int status)
{
    HttpResponse response(status);
    response.setHeader("Content-Type", std::move(contentType));
    response.setBody(std::move(body));
    return response;
}

HttpResponse HttpResponse::fault(Fault fault)
{
    HttpResponse response;
    response.setFault(fault);
    return response;
}

QByteArray HttpResponse::reasonPhrase() const
{
    return m_reasonPhrase.isEmpty() ? standardReasonPhrase(m_status) : m_reasonPhrase;
}

HttpResponse& HttpResponse::setStatus(int status, QByteArray reasonPhrase)
{
    m_status = status;
    m_reasonPhrase = std::move(reasonPhrase);
    return *this;
}

HttpResponse& HttpResponse::setHeader(const QByteArray& name, QByteArray value)
{
    m_headers.set(name, std::move(value));
    return *this;
}

HttpResponse& HttpResponse::addHeader(QByteArray name, QByteArray value)
{
    m_headers.add(std::move(name), std::move(value));
    return *this;
}

HttpResponse& HttpResponse::setBody(QByteArray body)
{
    m_body = std::move(body);
    return *this;
}

HttpResponse& HttpResponse::setFault(Fault fault)
{
    m_fault = fault;
    return *this;
}

HttpResponse& HttpResponse::setChunked(bool chunked)
{
    m_chunked = chunked;
    return *this;
}

HttpResponse& HttpResponse::setDelay(std::chrono::milliseconds delay, DelayClock clock)
{
    m_delay = std::max(delay, std::chrono::milliseconds(0));
    m_delayClock = clock;
    return *this;
}

QByteArray HttpResponse::standardReasonPhrase(int status)
{
    switch (status) {
    case 100: return "Continue";
    case 101: return "Switching Protocols";
    case 200: return "OK";
    case 201: return "Created";
    case 202: return "Accepted";
    case 204: return "No Content";
    case 206: return "Partial Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 304: return "Not Modified";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 410: return "Gone";
    case 411: return "Length Required";
    case 413: return "Content Too Large";
    case 414: return "URI Too Long";
    case 415: return "Unsupported Media Type";
    case 422: return "Unprocessable Content";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    case 505: return "HTTP Version Not Supported";
    default: return "Unknown";
    }
}

} // namespace loopback_http
