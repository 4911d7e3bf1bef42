#include "BackendTest.h"

#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation/network/TrustedCertificates.h"

#include "testsupport/Wait.h"

#include "platform/Bundle.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>

using namespace std::chrono_literals;

namespace {

QByteArray controlRequest(const QUrl& url, const QByteArray& body)
{
    QNetworkAccessManager network;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    std::unique_ptr<QNetworkReply> answer(body.isNull() ? network.get(request) : network.post(request, body));
    EXPECT_TRUE(testsupport::waitUntil([&] { return answer->isFinished(); }, 10s));
    EXPECT_EQ(answer->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200) << url.toString().toStdString();
    return answer->readAll();
}

} // namespace

void BackendTest::SetUp()
{
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
    devserver::DevServerOptions options;
    options.stateFolder = m_state.filePath(QStringLiteral("server"));
    auto started = devserver::DevServer::start(options);
    ASSERT_TRUE(started) << started.error().localizedDescription().toStdString();
    m_server = std::move(started).value();
    const QString config = m_state.filePath(QStringLiteral("SysConfig.plist"));
    ASSERT_TRUE(m_server->clientConfig().write(config));
    ZqBaseFileConfigManager::useConfigurationFile(config);
    ASSERT_TRUE(TrustedCertificates::addCACertificatesFromFile(m_server->caCertificateFile()));
}

void BackendTest::scriptRelease(int status, const QJsonObject& body)
{
    const QJsonObject control{{QStringLiteral("status"), status}, {QStringLiteral("body"), body}};
    controlRequest(m_server->controlUrl().resolved(QUrl(QStringLiteral("/control/release"))), QJsonDocument(control).toJson());
}

int BackendTest::requestCount(const QString& path)
{
    const QByteArray counts = controlRequest(m_server->controlUrl().resolved(QUrl(QStringLiteral("/control/counts"))), QByteArray());
    return QJsonDocument::fromJson(counts).object().value(QStringLiteral("main")).toObject().value(path).toInt();
}
