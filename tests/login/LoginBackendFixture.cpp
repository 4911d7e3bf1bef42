#include "LoginBackendFixture.h"

#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "platform/Bundle.h"

#include "testsupport/BackendControl.h"

namespace login_test {

void LoginBackendTest::SetUp()
{
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
    devserver::DevServerOptions options;
    options.stateFolder = m_configDir.filePath(QStringLiteral("state"));
    auto started = devserver::DevServer::start(options);
    ASSERT_TRUE(started) << started.error().localizedDescription().toStdString();
    m_server = std::move(started).value();
    const QString sysConfig = m_configDir.filePath(QStringLiteral("config/SysConfig.plist"));
    ASSERT_TRUE(m_server->clientConfig().write(sysConfig).ok());
    ZqBaseFileConfigManager::useConfigurationFile(sysConfig);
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
    testsupport::BackendControl(m_server->controlUrl()).post(path, body);
}

QJsonObject LoginBackendTest::controlGet(const QString& path)
{
    return testsupport::BackendControl(m_server->controlUrl()).get(path);
}

int LoginBackendTest::count(const QString& path, const QString& site)
{
    return testsupport::BackendControl(m_server->controlUrl()).count(path, site);
}

} // namespace login_test
