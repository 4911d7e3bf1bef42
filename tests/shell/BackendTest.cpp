#include "BackendTest.h"

#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation/network/TrustedCertificates.h"

#include "testsupport/BackendControl.h"

#include "uikit/UIImage.h"

#include "platform/Bundle.h"

void BackendTest::SetUp()
{
    const QString resources = QStringLiteral(TOVANE_RESOURCES_DIR);
    platform::Bundle::setMainResourcePath(resources);
    // As the program's entry point sets them: the pictures drawn from artwork sit in images/.
    UIImage::setSearchPaths({resources, resources + QStringLiteral("/images")});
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
    testsupport::BackendControl(m_server->controlUrl()).post(QStringLiteral("/control/release"), control);
}

int BackendTest::requestCount(const QString& path)
{
    return testsupport::BackendControl(m_server->controlUrl()).count(path);
}
