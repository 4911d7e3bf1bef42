#include "BackendTest.h"

#include "foundation/network/TrustedCertificates.h"

#include "uikit/UIImage.h"

void BackendTest::SetUp()
{
    StandInBackendTest::SetUp();
    ASSERT_NE(m_server, nullptr);
    // The pictures drawn from artwork sit in images/.
    const QString resources = QStringLiteral(TOVANE_RESOURCES_DIR);
    UIImage::setSearchPaths({resources, resources + QStringLiteral("/images")});
    ASSERT_TRUE(TrustedCertificates::addCACertificatesFromFile(m_server->caCertificateFile()));
}

void BackendTest::scriptRelease(int status, const QJsonObject& body)
{
    const QJsonObject control{{QStringLiteral("status"), status}, {QStringLiteral("body"), body}};
    StandInBackendTest::control(QStringLiteral("/control/release"), control);
}
