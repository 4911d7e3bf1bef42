// Whether the request layer's authorities vouch for a chain a client verified on its own (the web
// engine asks when it knows no authority behind a server): an added CA's server for its own
// names only, nothing of a CA never added, nothing for an empty chain or host; the first check
// after an addition knows the added CA although no request has been made yet. The system's
// authorities are the distribution's bundle, or the one SSL_CERT_FILE names. The authorities are
// read once a process, so each case runs in a process of its own, with the variable it sets.
#include "foundation/network/TrustedCertificates.h"

#include "loopback_http/LoopbackHttpServer.h"
#include "loopback_http/TestCertificateAuthority.h"
#include "testsupport/TempDir.h"

#include <QFile>
#include <QSet>
#include <QSslSocket>

#include <gtest/gtest.h>

using loopback_http::LoopbackHttpServer;
using loopback_http::TestCertificateAuthority;

namespace {

// Whether a handshake with the requests' configuration gets through to a server of `authority`.
bool requestsReach(const TestCertificateAuthority& authority)
{
    LoopbackHttpServer::Options options;
    options.tls = authority.serverConfiguration();
    LoopbackHttpServer server(options);
    EXPECT_TRUE(server.listen());
    QSslSocket socket;
    socket.setSslConfiguration(TrustedCertificates::sslConfiguration());
    socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), server.port());
    return socket.waitForEncrypted(10000) && socket.sslHandshakeErrors().isEmpty();
}

// With SSL_CERT_FILE set to `certFile` (unset when empty), an authority added from a file: the
// requests' configuration lists it alone, Qt looking the system's up in their folder, and still
// trusts it and nothing else; a check of vouchesFor()'s then gives the process's defaults the
// system's and the added ones, which the configuration made after a later addition lists.
void expectAddedFromFileAlone(const QString& certFile)
{
    if (certFile.isEmpty())
        qunsetenv("SSL_CERT_FILE");
    else
        qputenv("SSL_CERT_FILE", certFile.toLocal8Bit());
    const testsupport::TempDir folder;
    const TestCertificateAuthority added = TestCertificateAuthority::create();
    const TestCertificateAuthority later = TestCertificateAuthority::create();
    const TestCertificateAuthority stranger = TestCertificateAuthority::create();
    ASSERT_TRUE(added.isValid() && later.isValid() && stranger.isValid());
    const QString file = folder.filePath(QStringLiteral("ca.pem"));
    ASSERT_TRUE(added.writeCaCertificate(file));
    ASSERT_TRUE(TrustedCertificates::addCACertificatesFromFile(file).ok());

    EXPECT_EQ(TrustedCertificates::sslConfiguration().caCertificates(), QList{added.caCertificate()});
    EXPECT_TRUE(QSslConfiguration::defaultConfiguration().caCertificates().isEmpty()) << "the defaults are Qt's own";
    EXPECT_TRUE(requestsReach(added));
    EXPECT_FALSE(requestsReach(stranger));

    EXPECT_TRUE(TrustedCertificates::vouchesFor({added.serverCertificate()}, QStringLiteral("127.0.0.1")));
    const QList<QSslCertificate> defaults = QSslConfiguration::defaultConfiguration().caCertificates();
    EXPECT_EQ(defaults.last(), added.caCertificate());
    const QString laterFile = folder.filePath(QStringLiteral("later.pem"));
    ASSERT_TRUE(later.writeCaCertificate(laterFile));
    ASSERT_TRUE(TrustedCertificates::addCACertificatesFromFile(laterFile).ok());
    EXPECT_EQ(TrustedCertificates::sslConfiguration().caCertificates(), defaults + QList{later.caCertificate()});
    EXPECT_TRUE(requestsReach(added));
    EXPECT_TRUE(requestsReach(later));
}

// The authorities a request trusts and whether they vouch for each authority's server, with
// SSL_CERT_FILE naming a bundle that holds `bundled`, and `added` added.
void expectBundleAndAddedOnly(const QString& bundle, const QList<QSslCertificate>& bundled,
                              const TestCertificateAuthority& added, const TestCertificateAuthority& bundledAuthority)
{
    qputenv("SSL_CERT_FILE", bundle.toLocal8Bit());
    TrustedCertificates::addCACertificates({added.caCertificate()});
    EXPECT_EQ(TrustedCertificates::sslConfiguration().caCertificates(), bundled + QList{added.caCertificate()});
    EXPECT_EQ(QSslConfiguration::defaultConfiguration().caCertificates(), bundled + QList{added.caCertificate()});
    const QString host = QStringLiteral("127.0.0.1");
    EXPECT_TRUE(TrustedCertificates::vouchesFor({added.serverCertificate()}, host));
    EXPECT_EQ(TrustedCertificates::vouchesFor({bundledAuthority.serverCertificate()}, host), !bundled.isEmpty());
}

} // namespace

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

// The system's authorities are read once and kept, each of them once (Qt's own reading lists
// those of a folder holding the bundle beside the single files twice); each addition still
// reaches the requests' configuration and, once that has been made, the process's default,
// after the system's and after what came before.
TEST(TrustedCertificatesTest, EachAddedAuthorityJoinsTheSystemsAndTheEarlierOnes)
{
    qunsetenv("SSL_CERT_FILE");
    const QList<QSslCertificate> qtSystem = QSslConfiguration::systemCaCertificates();
    const QSet<QSslCertificate> system(qtSystem.cbegin(), qtSystem.cend());
    const TestCertificateAuthority first = TestCertificateAuthority::create();
    const TestCertificateAuthority second = TestCertificateAuthority::create();
    ASSERT_TRUE(first.isValid() && second.isValid());

    qsizetype before = -1;
    for (const TestCertificateAuthority* authority : {&first, &second}) {
        TrustedCertificates::addCACertificates({authority->caCertificate()});
        const QList<QSslCertificate> forRequests = TrustedCertificates::sslConfiguration().caCertificates();
        for (const QList<QSslCertificate>& trusted : {forRequests, QSslConfiguration::defaultConfiguration().caCertificates()}) {
            ASSERT_GT(trusted.size(), system.size());
            EXPECT_EQ(QSet<QSslCertificate>(trusted.cbegin(), trusted.cend()).size(), trusted.size()) << "none twice";
            const QList<QSslCertificate> systemPart = trusted.mid(0, system.size());
            EXPECT_EQ(QSet<QSslCertificate>(systemPart.cbegin(), systemPart.cend()), system);
            EXPECT_EQ(trusted.last(), authority->caCertificate());
            EXPECT_EQ(trusted.contains(first.caCertificate()), true);
        }
        const qsizetype now = TrustedCertificates::sslConfiguration().caCertificates().size();
        if (before >= 0)
            EXPECT_EQ(now, before + 1);
        before = now;
    }
}

TEST(TrustedCertificatesTest, AnAuthorityAddedFromAFileLeavesTheSystemsToQtsLookUp)
{
    expectAddedFromFileAlone({});
}

// A machine's environment often names the distribution's bundle for programs that read no
// folder; through a link too, it is still the system's.
TEST(TrustedCertificatesTest, SslCertFileNamingTheDistributionsBundleLeavesTheSystemsToQtToo)
{
    const QString bundle = QStringLiteral("/etc/ssl/certs/ca-certificates.crt");
    ASSERT_TRUE(QFileInfo::exists(bundle)) << "no distribution bundle at " << bundle.toStdString()
                                           << " (scripts/setup.sh installs ca-certificates)";
    const testsupport::TempDir folder;
    const QString link = folder.filePath(QStringLiteral("bundle-link.crt"));
    ASSERT_TRUE(QFile::link(bundle, link));
    expectAddedFromFileAlone(link);
}

// Another bundle named is not what Qt's look-up in the system's folder finds: it is listed.
TEST(TrustedCertificatesTest, AnAuthorityAddedFromAFileJoinsAnotherBundleSslCertFileNames)
{
    const testsupport::TempDir folder;
    const TestCertificateAuthority bundled = TestCertificateAuthority::create();
    const TestCertificateAuthority added = TestCertificateAuthority::create();
    ASSERT_TRUE(bundled.isValid() && added.isValid());
    const QString bundle = folder.filePath(QStringLiteral("bundle.pem"));
    const QString file = folder.filePath(QStringLiteral("ca.pem"));
    ASSERT_TRUE(bundled.writeCaCertificate(bundle) && added.writeCaCertificate(file));
    qputenv("SSL_CERT_FILE", bundle.toLocal8Bit());
    ASSERT_TRUE(TrustedCertificates::addCACertificatesFromFile(file).ok());
    const QList<QSslCertificate> expected{bundled.caCertificate(), added.caCertificate()};
    EXPECT_EQ(TrustedCertificates::sslConfiguration().caCertificates(), expected);
    EXPECT_EQ(QSslConfiguration::defaultConfiguration().caCertificates(), expected);
    EXPECT_TRUE(requestsReach(bundled));
    EXPECT_TRUE(requestsReach(added));
}

TEST(TrustedCertificatesTest, ABundleThatSslCertFileNamesIsTheSystemsAlone)
{
    const testsupport::TempDir folder;
    const TestCertificateAuthority bundled = TestCertificateAuthority::create();
    const TestCertificateAuthority added = TestCertificateAuthority::create();
    ASSERT_TRUE(bundled.isValid() && added.isValid());
    const QString bundle = folder.filePath(QStringLiteral("bundle.pem"));
    QString error;
    ASSERT_TRUE(bundled.writeCaCertificate(bundle, &error)) << error.toStdString();
    expectBundleAndAddedOnly(bundle, {bundled.caCertificate()}, added, bundled);
}

TEST(TrustedCertificatesTest, ANamedBundleWithNoCertificateLeavesTheAddedAuthoritiesAlone)
{
    const TestCertificateAuthority unknown = TestCertificateAuthority::create();
    const TestCertificateAuthority added = TestCertificateAuthority::create();
    ASSERT_TRUE(unknown.isValid() && added.isValid());
    expectBundleAndAddedOnly(QStringLiteral("/dev/null"), {}, added, unknown);
}
