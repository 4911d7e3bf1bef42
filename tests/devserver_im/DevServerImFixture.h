#pragma once

// The whole stand-in backend started in-process on free ports, with a JSON client of its
// services and controls and IM clients of its IM server.
#include "ImTestClient.h"

#include "devserver/core/DevServer.h"

#include "testsupport/TempDir.h"
#include "testsupport/Wait.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <gtest/gtest.h>

#include <memory>

struct JsonAnswer {
    int status = 0;
    QJsonObject body;
};

class DevServerImTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        devserver::DevServerOptions options;
        options.stateFolder = m_state.path();
        options.seedFile = m_seedFile;
        auto started = devserver::DevServer::start(options);
        ASSERT_TRUE(started.ok()) << started.error().localizedDescription().toStdString();
        server = std::move(started).value();
    }

    // One request with a JSON body (none for GET) and, given a session id, its cookie, waited
    // for on this thread's event loop.
    JsonAnswer request(const QByteArray& method, const QUrl& url, const QJsonObject& body = {}, const QString& sid = {})
    {
        QNetworkRequest request(url);
        request.setSslConfiguration(server->clientSslConfiguration());
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
        if (!sid.isEmpty())
            request.setRawHeader("Cookie", "KIVSID=" + sid.toUtf8() + "; PHPSESSID=" + sid.toUtf8());
        QNetworkReply* reply = m_network.sendCustomRequest(
            request, method, method == "GET" ? QByteArray() : QJsonDocument(body).toJson(QJsonDocument::Compact));
        EXPECT_TRUE(testsupport::waitUntil([reply] { return reply->isFinished(); }));
        JsonAnswer answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                          QJsonDocument::fromJson(reply->readAll()).object()};
        reply->deleteLater();
        return answer;
    }

    // A request to the main site with the session's cookie.
    JsonAnswer main(const QByteArray& method, const QString& pathAndQuery, const QString& sid, const QJsonObject& body = {})
    {
        return request(method, server->baseUrl().resolved(QUrl(pathAndQuery)), body, sid);
    }

    JsonAnswer control(const QByteArray& method, const QString& path, const QJsonObject& body = {})
    {
        return request(method, server->controlUrl().resolved(QUrl(path)), body);
    }

    // A job-number login over HTTPS; the session id it opened.
    QString login(const QString& jobNumber, const QString& password)
    {
        QJsonObject body;
        body.insert(QStringLiteral("account"), QString(jobNumber + QStringLiteral("@1001")));
        body.insert(QStringLiteral("password"), password);
        body.insert(QStringLiteral("blowfish"), QStringLiteral("bf"));
        body.insert(QStringLiteral("clientinfo"), QJsonObject());
        const auto answer = request("POST", server->baseUrl().resolved(QUrl(QStringLiteral("/passport/login1"))), body);
        EXPECT_EQ(answer.status, 200);
        return answer.body.value(QStringLiteral("sid")).toString();
    }

    std::unique_ptr<ImTestClient> imClient(quint64 uid)
    {
        auto client = std::make_unique<ImTestClient>(uid);
        EXPECT_TRUE(client->connectTo(server->imPort()));
        return client;
    }

    // The seed the backend starts from; empty: the demo seed built in.
    QString m_seedFile;
    testsupport::TempDir m_state;
    QNetworkAccessManager m_network;
    std::unique_ptr<devserver::DevServer> server;
};

