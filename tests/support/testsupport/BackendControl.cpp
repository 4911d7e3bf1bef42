#include "testsupport/BackendControl.h"

#include "testsupport/Wait.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <gtest/gtest.h>

#include <memory>

using namespace std::chrono_literals;

namespace testsupport {

BackendControl::BackendControl(QUrl controlUrl) : m_controlUrl(std::move(controlUrl)) {}

QJsonObject BackendControl::post(const QString& path, const QJsonObject& body) const
{
    const QByteArray json = QJsonDocument(body).toJson(QJsonDocument::Compact);
    return QJsonDocument::fromJson(exchange(path, &json)).object();
}

QJsonObject BackendControl::get(const QString& path) const
{
    return QJsonDocument::fromJson(exchange(path, nullptr)).object();
}

int BackendControl::count(const QString& path, const QString& site) const
{
    return get(QStringLiteral("/control/counts")).value(site).toObject().value(path).toInt();
}

QByteArray BackendControl::exchange(const QString& path, const QByteArray* body) const
{
    QUrl url = m_controlUrl;
    url.setPath(path);
    QNetworkAccessManager network;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    const std::unique_ptr<QNetworkReply> reply(body ? network.post(request, *body) : network.get(request));
    EXPECT_TRUE(waitUntil([&] { return reply->isFinished(); }, 10s)) << url.toString().toStdString();
    const QByteArray answer = reply->readAll();
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200)
        << url.toString().toStdString() << ": " << answer.toStdString();
    return answer;
}

} // namespace testsupport
