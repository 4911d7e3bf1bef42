#pragma once

#include "loopback_http/HttpHeaders.h"

#include <QByteArray>
#include <QHostAddress>
#include <QJsonDocument>
#include <QList>
#include <QNetworkCookie>
#include <QString>
#include <QUrlQuery>

namespace loopback_http {

// One request as the server received it. The server fills it in; a test may build one by
// hand to call a handler directly.
class HttpRequest {
public:
    // "GET", "POST", ... exactly as sent (methods are case-sensitive).
    const QByteArray& method() const { return m_method; }
    // The request target as sent: "/path?query" (or an absolute URL).
    const QByteArray& target() const { return m_target; }
    // The target's path, percent-decoded: what routes match against.
    const QString& path() const { return m_path; }
    // The path of a request target as path() gives it.
    static QString pathOf(const QByteArray& target);
    const QUrlQuery& query() const { return m_query; }
    // "HTTP/1.1" or "HTTP/1.0".
    const QByteArray& version() const { return m_version; }
    const HttpHeaders& headers() const { return m_headers; }
    QByteArray header(QByteArrayView name) const { return m_headers.value(name); }
    // The body, with any chunked transfer coding removed.
    const QByteArray& body() const { return m_body; }
    // The body parsed as JSON; a null document when it is not JSON.
    QJsonDocument jsonBody() const;

    // The pairs of every "Cookie" header, in order.
    QList<QNetworkCookie> cookies() const;
    // The value of the first cookie of that name; null when the request has none.
    QByteArray cookieValue(QByteArrayView name) const;

    const QHostAddress& peerAddress() const { return m_peerAddress; }
    quint16 peerPort() const { return m_peerPort; }
    // The server's number for the connection that carried the request: requests with the
    // same number came over one kept-alive connection.
    quint64 connectionId() const { return m_connectionId; }
    bool isSecure() const { return m_secure; }

    void setMethod(QByteArray method) { m_method = std::move(method); }
    // Also sets path() and query() from the target.
    void setTarget(QByteArray target);
    void setVersion(QByteArray version) { m_version = std::move(version); }
    void setHeaders(HttpHeaders headers) { m_headers = std::move(headers); }
    void setBody(QByteArray body) { m_body = std::move(body); }
    void setPeer(QHostAddress address, quint16 port);
    void setConnectionId(quint64 id) { m_connectionId = id; }
    void setSecure(bool secure) { m_secure = secure; }

private:
    QByteArray m_method;
    QByteArray m_target;
    QString m_path;
    QUrlQuery m_query;
    QByteArray m_version = "HTTP/1.1";
    HttpHeaders m_headers;
    QByteArray m_body;
    QHostAddress m_peerAddress;
    quint16 m_peerPort = 0;
    quint64 m_connectionId = 0;
    bool m_secure = false;
};

} // namespace loopback_http
