#include "BackendTest.h"

#include "foundation/network/TrustedCertificates.h"

#include "testbackend/StandInBackend.h"
#include "testsupport/BackendControl.h"

#include "uikit/UIImage.h"

#include "platform/Bundle.h"

void BackendTest::SetUp()
{
    const QString resources = QStringLiteral(TOVANE_RESOURCES_DIR);
    platform::Bundle::setMainResourcePath(resources);
    // As the program's entry point sets them: the pictures drawn from artwork sit in images/.
    UIImage::setSearchPaths({resources, resources + QStringLiteral("/images")});
    m_server = testsupport::startStandInBackend(m_state);
    ASSERT_NE(m_server, nullptr);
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
