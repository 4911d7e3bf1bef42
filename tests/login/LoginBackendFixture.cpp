#include "LoginBackendFixture.h"

#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "platform/Bundle.h"

#include "testsupport/Wait.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace login_test {

namespace {

// A plain-HTTP exchange with the control port, waited for on the calling thread.
QByteArray controlExchange(const QUrl& url, const QByteArray* body)
{
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply* reply = body ? manager.post(request, *body) : manager.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QByteArray answer = reply->readAll();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply->deleteLater();
    EXPECT_EQ(status, 200) << url.toString().toStdString() << ": " << answer.toStdString();
    return answer;
}

} // namespace

std::unique_ptr<devserver::DevServer> startConfiguredBackend(const testsupport::TempDir& folder)
{
    devserver::DevServerOptions options;
    options.stateFolder = folder.filePath(QStringLiteral("state"));
    auto started = devserver::DevServer::start(options);
    EXPECT_TRUE(started) << started.error().localizedDescription().toStdString();
    if (!started)
        return nullptr;
    std::unique_ptr<devserver::DevServer> server = std::move(started).value();
    const QString sysConfig = folder.filePath(QStringLiteral("config/SysConfig.plist"));
    EXPECT_TRUE(server->clientConfig().write(sysConfig).ok());
    ZqBaseFileConfigManager::useConfigurationFile(sysConfig);
    return server;
}

void LoginBackendTest::SetUp()
{
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
    m_server = startConfiguredBackend(m_configDir);
    ASSERT_NE(m_server, nullptr);
    // The backend makes its TLS certificate on the real clock (the TLS layer checks it against
    // the real date); the virtual one takes over afterwards.
    VirtualClockTest::SetUp();
}

void LoginBackendTest::TearDown()
{
    m_server.reset();
    platform::Bundle::setMainResourcePath({});
    VirtualClockTest::TearDown();
}

void LoginBackendTest::control(const QString& path, const QJsonObject& body)
{
    QUrl url = m_server->controlUrl();
    url.setPath(path);
    const QByteArray json = QJsonDocument(body).toJson(QJsonDocument::Compact);
    controlExchange(url, &json);
}

QJsonObject LoginBackendTest::controlGet(const QString& path)
{
    QUrl url = m_server->controlUrl();
    url.setPath(path);
    return QJsonDocument::fromJson(controlExchange(url, nullptr)).object();
}

int LoginBackendTest::count(const QString& path, const QString& site)
{
    return backendRequestCount(*m_server, path, site);
}

int backendRequestCount(devserver::DevServer& server, const QString& path, const QString& site)
{
    QUrl url = server.controlUrl();
    url.setPath(QStringLiteral("/control/counts"));
    const QJsonObject counts = QJsonDocument::fromJson(controlExchange(url, nullptr)).object();
    return counts.value(site).toObject().value(path).toInt();
}

} // namespace login_test
