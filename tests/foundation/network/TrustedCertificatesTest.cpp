// Whether the request layer's authorities vouch for a chain a client verified on its own (the web
// engine asks when it knows no authority behind a server): an added CA's server for its own
// names only, nothing of a CA never added, nothing for an empty chain or host.
#include "foundation/network/TrustedCertificates.h"

#include "loopback_http/TestCertificateAuthority.h"

#include <gtest/gtest.h>

using loopback_http::TestCertificateAuthority;

TEST(TrustedCertificatesTest, VouchesOnlyForChainsOfAnAddedAuthorityAndTheirOwnHosts)
{
    const TestCertificateAuthority added = TestCertificateAuthority::create();
    const TestCertificateAuthority stranger = TestCertificateAuthority::create();
    ASSERT_TRUE(added.isValid()) << added.errorString().toStdString();
    ASSERT_TRUE(stranger.isValid()) << stranger.errorString().toStdString();
    TrustedCertificates::addCACertificates({added.caCertificate()});

    struct Case {
        const char* name;
        QList<QSslCertificate> chain;
        QString host;
        bool vouched;
    };
    const Case cases[] = {
        {"added CA, chain as served", {added.serverCertificate(), added.caCertificate()}, QStringLiteral("127.0.0.1"), true},
        {"added CA, leaf alone", {added.serverCertificate()}, QStringLiteral("localhost"), true},
        {"added CA, a host it does not name", {added.serverCertificate(), added.caCertificate()}, QStringLiteral("example.org"), false},
        {"CA never added", {stranger.serverCertificate(), stranger.caCertificate()}, QStringLiteral("127.0.0.1"), false},
        {"a stranger's leaf under the added CA's certificate", {stranger.serverCertificate(), added.caCertificate()}, QStringLiteral("127.0.0.1"), false},
        {"no chain", {}, QStringLiteral("127.0.0.1"), false},
        {"no host", {added.serverCertificate()}, QString(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TrustedCertificates::vouchesFor(c.chain, c.host), c.vouched) << c.name;
}
