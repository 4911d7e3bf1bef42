#include "loopback_http/LoopbackHttpServer.h"
#include "loopback_http/TestCertificateAuthority.h"

#include "ReplyWaiting.h"

#include "testsupport/TempDir.h"
#include "testsupport/Wait.h"

#include <QDir>
#include <QFile>
#include <QSslSocket>

#include <gtest/gtest.h>

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;
using loopback_http::LoopbackHttpServer;
using loopback_http::TestCertificateAuthority;
using loopback_http_test::makeDirectManager;
using loopback_http_test::sendAndWait;
using testsupport::TempDir;
using testsupport::waitUntil;

namespace {

std::unique_ptr<LoopbackHttpServer> httpsServer(const TestCertificateAuthority& authority)
{
    LoopbackHttpServer::Options options;
    options.tls = authority.serverConfiguration();
    auto server = std::make_unique<LoopbackHttpServer>(options);
    server->route("GET", QStringLiteral("/secure"), [](const HttpRequest& request) {
        return HttpResponse::text(request.isSecure() ? QStringLiteral("secure") : QStringLiteral("plain"));
    });
    EXPECT_TRUE(server->listen());
    return server;
}

TEST(TestCertificateAuthority, MakesACaAndAServerCertificateForTheLoopbackNames)
{
    const TestCertificateAuthority authority = TestCertificateAuthority::create();
    ASSERT_TRUE(authority.isValid()) << authority.errorString().toStdString();

    const QSslCertificate ca = authority.caCertificate();
    const QSslCertificate server = authority.serverCertificate();
    EXPECT_TRUE(ca.isSelfSigned());
    EXPECT_EQ(server.issuerDisplayName(), ca.subjectDisplayName());
    const auto names = server.subjectAlternativeNames();
    EXPECT_TRUE(names.values(QSsl::IpAddressEntry).contains(QStringLiteral("127.0.0.1")));
    EXPECT_TRUE(names.values(QSsl::DnsEntry).contains(QStringLiteral("localhost")));
    EXPECT_FALSE(authority.serverKey().isNull());
    EXPECT_LE(server.effectiveDate(), QDateTime::currentDateTimeUtc());
    EXPECT_GT(server.expiryDate(), QDateTime::currentDateTimeUtc().addYears(5));
    EXPECT_NE(TestCertificateAuthority::create().caCertificatePem(), authority.caCertificatePem());
}

TEST(TestCertificateAuthority, TrustingClientGetsThroughAndOthersAreRefused)
{
    const TestCertificateAuthority authority = TestCertificateAuthority::create();
    const auto server = httpsServer(authority);
    EXPECT_EQ(server->baseUrl().scheme(), QStringLiteral("https"));
    const auto manager = makeDirectManager();

    QNetworkRequest untrusting(server->url(QStringLiteral("/secure")));
    QList<QSslError> sslErrors;
    std::unique_ptr<QNetworkReply> refused(manager->get(untrusting));
    QObject::connect(refused.get(), &QNetworkReply::sslErrors, [&](const QList<QSslError>& errors) { sslErrors = errors; });
    ASSERT_TRUE(waitUntil([&] { return refused->isFinished(); }));
    EXPECT_EQ(refused->error(), QNetworkReply::SslHandshakeFailedError);
    EXPECT_FALSE(sslErrors.isEmpty());

    // Another client, as a manager keeps what it learnt of a host between requests.
    const auto trustingManager = makeDirectManager();
    QNetworkRequest trusting(server->url(QStringLiteral("/secure")));
    trusting.setSslConfiguration(authority.clientConfiguration());
    const auto reply = sendAndWait(*trustingManager, trusting, "GET");
    EXPECT_EQ(reply->error(), QNetworkReply::NoError) << reply->errorString().toStdString();
    EXPECT_EQ(reply->readAll(), "secure");
    EXPECT_EQ(server->requestCount(QStringLiteral("/secure")), 1);
}

TEST(TestCertificateAuthority, ServerCertificateVerifiesForLocalhostToo)
{
    const TestCertificateAuthority authority = TestCertificateAuthority::create();
    const auto server = httpsServer(authority);

    QSslSocket socket;
    socket.setSslConfiguration(authority.clientConfiguration());
    socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), server->port(), QStringLiteral("localhost"));
    EXPECT_TRUE(socket.waitForEncrypted(10000)) << socket.errorString().toStdString();
    EXPECT_TRUE(socket.sslHandshakeErrors().isEmpty());
}

TEST(TestCertificateAuthority, OtherCaIsNotTrusted)
{
    const TestCertificateAuthority authority = TestCertificateAuthority::create();
    const auto server = httpsServer(authority);
    const auto manager = makeDirectManager();

    QNetworkRequest request(server->url(QStringLiteral("/secure")));
    request.setSslConfiguration(TestCertificateAuthority::create().clientConfiguration());
    const auto reply = sendAndWait(*manager, request, "GET");

    EXPECT_EQ(reply->error(), QNetworkReply::SslHandshakeFailedError);
    EXPECT_TRUE(waitUntil([&] { return server->openConnectionCount() == 0; }));
}

TEST(TestCertificateAuthority, SavedSetLoadsBackAndServes)
{
    const TempDir dir;
    const QString folder = dir.filePath(QStringLiteral("state/tls"));
    const TestCertificateAuthority created = TestCertificateAuthority::create();
    QString error;
    ASSERT_TRUE(created.save(folder, &error)) << error.toStdString();

    // Only the server's key is kept, and only its owner may read it.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name),
              (QStringList{TestCertificateAuthority::kServerCertificateFile, TestCertificateAuthority::kServerKeyFile,
                           TestCertificateAuthority::kCaCertificateFile}));
    const QFile::Permissions keyPermissions =
        QFile(QDir(folder).filePath(TestCertificateAuthority::kServerKeyFile)).permissions();
    EXPECT_FALSE(keyPermissions & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther));

    const TestCertificateAuthority loaded = TestCertificateAuthority::load(folder);
    ASSERT_TRUE(loaded.isValid()) << loaded.errorString().toStdString();
    EXPECT_EQ(loaded.caCertificate(), created.caCertificate());
    EXPECT_EQ(loaded.serverCertificate(), created.serverCertificate());

    // A client that trusts the CA file from the folder reaches a server using the loaded set.
    const auto server = httpsServer(loaded);
    const auto manager = makeDirectManager();
    QNetworkRequest request(server->url(QStringLiteral("/secure")));
    QSslConfiguration trust = QSslConfiguration::defaultConfiguration();
    trust.addCaCertificates(QDir(folder).filePath(TestCertificateAuthority::kCaCertificateFile));
    request.setSslConfiguration(trust);
    const auto reply = sendAndWait(*manager, request, "GET");
    EXPECT_EQ(reply->error(), QNetworkReply::NoError) << reply->errorString().toStdString();
}

TEST(TestCertificateAuthority, LoadOrCreateKeepsOneCaAcrossStarts)
{
    const TempDir dir;
    const TestCertificateAuthority first = TestCertificateAuthority::loadOrCreate(dir.path());
    ASSERT_TRUE(first.isValid()) << first.errorString().toStdString();
    const TestCertificateAuthority second = TestCertificateAuthority::loadOrCreate(dir.path());
    EXPECT_EQ(second.caCertificatePem(), first.caCertificatePem());

    // A set that no longer holds together is replaced.
    QFile key(QDir(dir.path()).filePath(TestCertificateAuthority::kServerKeyFile));
    ASSERT_TRUE(key.open(QIODevice::WriteOnly | QIODevice::Truncate));
    key.write("not a key");
    key.close();
    const TestCertificateAuthority third = TestCertificateAuthority::loadOrCreate(dir.path());
    ASSERT_TRUE(third.isValid());
    EXPECT_NE(third.caCertificatePem(), first.caCertificatePem());
    EXPECT_TRUE(TestCertificateAuthority::load(dir.path()).isValid());
}

struct BrokenSetCase {
    const char* name;
    const char* fileToReplace; // replaced by the same file of another CA's set; null: removed
    const char* fileToRemove;
};

class BrokenSets : public ::testing::TestWithParam<BrokenSetCase> {};

TEST_P(BrokenSets, AreRefusedWithAReason)
{
    const BrokenSetCase& row = GetParam();
    const TempDir mine;
    const TempDir other;
    ASSERT_TRUE(TestCertificateAuthority::create().save(mine.path()));
    ASSERT_TRUE(TestCertificateAuthority::create().save(other.path()));
    if (row.fileToReplace) {
        const QString name = QString::fromLatin1(row.fileToReplace);
        ASSERT_TRUE(QFile::remove(mine.filePath(name)));
        ASSERT_TRUE(QFile::copy(other.filePath(name), mine.filePath(name)));
    }
    if (row.fileToRemove) {
        ASSERT_TRUE(QFile::remove(mine.filePath(QString::fromLatin1(row.fileToRemove))));
    }

    const TestCertificateAuthority loaded = TestCertificateAuthority::load(mine.path());

    EXPECT_FALSE(loaded.isValid());
    EXPECT_FALSE(loaded.errorString().isEmpty());
    QString error;
    EXPECT_FALSE(loaded.save(mine.filePath(QStringLiteral("copy")), &error));
}

const BrokenSetCase kBrokenSets[] = {
    {"MissingKey", nullptr, "server-key.pem"},
    {"MissingCa", nullptr, "test-ca.pem"},
    {"KeyOfAnotherServer", "server-key.pem", nullptr},
    {"ServerSignedByAnotherCa", "test-ca.pem", nullptr},
};

void PrintTo(const BrokenSetCase& row, std::ostream* out)
{
    *out << row.name;
}

INSTANTIATE_TEST_SUITE_P(Sets, BrokenSets, ::testing::ValuesIn(kBrokenSets),
                         [](const ::testing::TestParamInfo<BrokenSetCase>& info) { return std::string(info.param.name); });

} // namespace
