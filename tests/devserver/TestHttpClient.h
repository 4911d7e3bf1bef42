#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPair>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>

namespace devserver_test {

// What one request got back.
struct HttpResult {
    int status = 0; // 0: no HTTP answer (see error)
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;

    QJsonObject json() const;
    QJsonArray jsonArray() const;
    QByteArray header(const QByteArray& name) const;
    // Whether the body is a JSON object whose "msg" is a non-empty text.
    bool hasMessage() const;
};

// A small HTTP client of the tests' own, on QNetworkAccessManager: it trusts the backend's CA,
// handles no cookies by itself (each request says which it sends) and waits for each answer
// on the calling thread's event loop.
class TestHttpClient {
public:
    TestHttpClient(QUrl baseUrl, QSslConfiguration ssl);

    using Headers = QList<QPair<QByteArray, QByteArray>>;

    HttpResult get(const QString& pathAndQuery, const Headers& headers = {});
    HttpResult post(const QString& pathAndQuery, const QByteArray& body, const QByteArray& contentType,
                    const Headers& headers = {});
    HttpResult postJson(const QString& pathAndQuery, const QJsonObject& body, const Headers& headers = {});
    // Any method, any body (none for HEAD).
    HttpResult send(const QByteArray& method, const QString& pathAndQuery, const QByteArray& body,
                    const Headers& headers = {});

    // The "Cookie" field the platform's clients send for a session.
    static Headers sessionCookie(const QString& sid);

    const QUrl& baseUrl() const { return m_baseUrl; }

private:
    QUrl m_baseUrl;
    QSslConfiguration m_ssl;
    QNetworkAccessManager m_manager;
};

} // namespace devserver_test
