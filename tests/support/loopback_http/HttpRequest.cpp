#include "loopback_http/HttpRequest.h"

#include <QUrl>

namespace loopback_http {

QJsonDocument HttpRequest::jsonBody() const
{
    return QJsonDocument::fromJson(m_body);
}

QList<QNetworkCookie> HttpRequest::cookies() const
{
    // "Cookie: a=1; b=2" carries bare name=value pairs, unlike Set-Cookie, so it is split here
    // rather than by QNetworkCookie::parseCookies.
    QList<QNetworkCookie> result;
    for (const QByteArray& header : m_headers.values("Cookie")) {
        for (const QByteArray& pair : header.split(';')) {
            const QByteArray trimmed = pair.trimmed();
            if (trimmed.isEmpty())
                continue;
            const qsizetype equals = trimmed.indexOf('=');
            if (equals <= 0)
                continue;
            QByteArray value = trimmed.mid(equals + 1).trimmed();
            if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
                value = value.mid(1, value.size() - 2);
            result.append(QNetworkCookie(trimmed.left(equals).trimmed(), value));
        }
    }
    return result;
}

QByteArray HttpRequest::cookieValue(QByteArrayView name) const
{
    for (const QNetworkCookie& cookie : cookies()) {
        if (cookie.name() == name)
            return cookie.value();
    }
    return {};
}

QString HttpRequest::pathOf(const QByteArray& target)
{
    return QUrl::fromEncoded(target).path(QUrl::FullyDecoded);
}

void HttpRequest::setTarget(QByteArray target)
{
    m_target = std::move(target);
    const QUrl url = QUrl::fromEncoded(m_target);
    m_path = url.path(QUrl::FullyDecoded);
    m_query = QUrlQuery(url);
}

void HttpRequest::setPeer(QHostAddress address, quint16 port)
{
    m_peerAddress = std::move(address);
    m_peerPort = port;
}

} // namespace loopback_http
