#include "LoginBackendFixture.h"

#include "platform/Bundle.h"

#include "testbackend/StandInBackend.h"
#include "testsupport/BackendControl.h"

namespace login_test {

void LoginBackendTest::SetUp()
{
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
    m_server = testsupport::startStandInBackend(m_configDir);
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
    testsupport::BackendControl(m_server->controlUrl()).post(path, body);
}

QJsonObject LoginBackendTest::controlGet(const QString& path)
{
    return testsupport::BackendControl(m_server->controlUrl()).get(path);
}

int LoginBackendTest::count(const QString& path, const QString& site)
{
    return backendRequestCount(*m_server, path, site);
}

int backendRequestCount(devserver::DevServer& server, const QString& path, const QString& site)
{
    return testsupport::BackendControl(server.controlUrl()).count(path, site);
}

} // namespace login_test
