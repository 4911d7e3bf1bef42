#include "TestHttpClient.h"

#include "testsupport/Wait.h"

#include <QBuffer>
#include <QJsonDocument>
#include <QNetworkRequest>

namespace devserver_test {

QJsonObject HttpResult::json() const
{
    return QJsonDocument::fromJson(body).object();
}

QJsonArray HttpResult::jsonArray() const
{
    return QJsonDocument::fromJson(body).array();
}

QByteArray HttpResult::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

bool HttpResult::hasMessage() const
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    return document.isObject() && document.object().value(QStringLiteral("msg")).isString()
        && !document.object().value(QStringLiteral("msg")).toString().isEmpty();
}

TestHttpClient::TestHttpClient(QUrl baseUrl, QSslConfiguration ssl) : m_baseUrl(std::move(baseUrl)), m_ssl(std::move(ssl))
{
}

HttpResult TestHttpClient::get(const QString& pathAndQuery, const Headers& headers)
{
    return send("GET", pathAndQuery, {}, headers);
}

HttpResult TestHttpClient::post(const QString& pathAndQuery, const QByteArray& body, const QByteArray& contentType,
                                const Headers& headers)
{
    Headers all = headers;
    all.append({"Content-Type", contentType});
    return send("POST", pathAndQuery, body, all);
}

HttpResult TestHttpClient::postJson(const QString& pathAndQuery, const QJsonObject& body, const Headers& headers)
{
    return post(pathAndQuery, QJsonDocument(body).toJson(QJsonDocument::Compact), "application/json", headers);
}

HttpResult TestHttpClient::send(const QByteArray& method, const QString& pathAndQuery, const QByteArray& body,
                                const Headers& headers)
{
    QNetworkRequest request(QUrl(m_baseUrl.toString() + pathAndQuery));
    if (m_baseUrl.scheme() == QLatin1String("https"))
        request.setSslConfiguration(m_ssl);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    QBuffer* upload = nullptr;
    if (method != "HEAD" && (!body.isEmpty() || method == "POST")) {
        upload = new QBuffer;
        upload->setData(body);
        upload->open(QIODevice::ReadOnly);
    }
    // A HEAD must go as one, or the reply would wait for the body its length announces.
    QNetworkReply* reply = method == "HEAD" ? m_manager.head(request) : m_manager.sendCustomRequest(request, method, upload);
    if (upload)
        upload->setParent(reply);
    testsupport::waitUntil([reply] { return reply->isFinished(); }, std::chrono::seconds(30));
    HttpResult result;
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.error = reply->error();
    result.body = reply->readAll();
    result.headers = reply->rawHeaderPairs();
    reply->deleteLater();
    return result;
}

TestHttpClient::Headers TestHttpClient::sessionCookie(const QString& sid)
{
    return {{"Cookie", QStringLiteral("KIVSID=%1; PHPSESSID=%1").arg(sid).toLatin1()}};
}

} // namespace devserver_test
