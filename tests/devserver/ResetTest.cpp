// A backend that serves one test after another in the same process is put back to a fresh
// start between them: the state requests changed, the sessions and the IM server's kept
// messages go, the ports and the test CA stay, and no connection lives across the reset.
#include "DevServerFixture.h"
#include "ImServerFixture.h"
#include "ImTestClient.h"

#include "testsupport/Wait.h"

#include <QSslSocket>
#include <QTcpSocket>

using namespace devserver_test;

namespace {

class ResetTest : public DevServerTest {
protected:
    devserver::DevServerOptions sameOptions() const
    {
        devserver::DevServerOptions options;
        options.stateFolder = m_state.path();
        return options;
    }
    QString signature(const QString& sid)
    {
        return http()
            .get(QStringLiteral("/user/info?uid=100001"), TestHttpClient::sessionCookie(sid))
            .json()
            .value(QStringLiteral("signature"))
            .toString();
    }
    std::unique_ptr<ImTestClient> loggedIn(quint64 uid, const QString& sid)
    {
        auto client = std::make_unique<ImTestClient>(uid);
        EXPECT_TRUE(client->connectTo(server().imPort()));
        EXPECT_TRUE(client->logIn(sid, "113|iPhone|17|1.0|tovane"));
        return client;
    }
};

} // namespace

TEST_F(ResetTest, AServerChangedByRequestsAnswersAsAFreshOneAfterAReset)
{
    const QString fresh = [&] {
        const QString sid = jobNumberLogin(seed::kStudentNumber, seed::kStudentPassword);
        return signature(sid);
    }();
    const QList<quint16> ports{server().port(), server().controlPort(), server().imPort(), server().lookupPort()};
    const QString ca = server().caCertificateFile();

    // Change what a later test must not see: a profile, a session, a scripted reply, a message
    // kept for an offline user, a command the IM server no longer answers, the counts.
    const QString student = jobNumberLogin(seed::kStudentNumber, seed::kStudentPassword);
    const QString teacher = jobNumberLogin(seed::kTeacherJobNumber, seed::kTeacherPassword);
    ASSERT_FALSE(student.isEmpty());
    ASSERT_FALSE(teacher.isEmpty());
    ASSERT_EQ(http()
                  .postJson(QStringLiteral("/user/modi"),
                            {{QStringLiteral("uid"), qint64(seed::kStudentUid)}, {QStringLiteral("signature"), QStringLiteral("改过")}},
                            TestHttpClient::sessionCookie(student))
                  .status,
              200);
    ASSERT_EQ(signature(student), QStringLiteral("改过"));
    control(QStringLiteral("/control/script"),
            {{QStringLiteral("path"), QStringLiteral("/api/release")}, {QStringLiteral("status"), 503}, {QStringLiteral("times"), 5}});
    {
        auto sender = loggedIn(seed::kTeacherUid, teacher);
        ASSERT_EQ(sender->request(cmd::Msg, bodies::msg(seed::kStudentUid, "kept for later"))->status, 200);
    }
    ASSERT_GT(count(QStringLiteral("/passport/login1")), 0);

    ASSERT_TRUE(server().reset(sameOptions()).ok());

    EXPECT_EQ((QList<quint16>{server().port(), server().controlPort(), server().imPort(), server().lookupPort()}), ports);
    EXPECT_EQ(server().caCertificateFile(), ca);
    // The same client, whose kept-alive connection the reset closed, is answered again.
    EXPECT_EQ(count(QStringLiteral("/passport/login1")), 0) << "the counts start again";
    EXPECT_EQ(http().get(QStringLiteral("/user/info?uid=100001"), TestHttpClient::sessionCookie(student)).status, 401)
        << "a session of before the reset is not live";
    EXPECT_NE(http().get(QStringLiteral("/api/release")).status, 503) << "the scripted reply went";
    const QString again = jobNumberLogin(seed::kStudentNumber, seed::kStudentPassword);
    ASSERT_FALSE(again.isEmpty());
    EXPECT_EQ(signature(again), fresh) << "the profile is the seed's again";
    // The seed's own messages wait for the student after every reset; the one sent before it
    // does not.
    const auto fetched = [&](const QString& sid) {
        auto reader = loggedIn(seed::kStudentUid, sid);
        return reader->fetchOffline().value_or(QList<ImTestClient::Stored>{});
    };
    const QList<ImTestClient::Stored> offline = fetched(again);
    for (const auto& item : offline)
        EXPECT_FALSE(item.body.contains("kept for later")) << "the IM server kept a message across the reset";
    ASSERT_TRUE(server().reset(sameOptions()).ok());
    EXPECT_EQ(fetched(jobNumberLogin(seed::kStudentNumber, seed::kStudentPassword)).size(), offline.size());
}

TEST_F(ResetTest, ItTakesTheOptionsOfTheNextTest)
{
    const QVariantMap printed = server().clientConfig().sysConfig();
    devserver::DevServerOptions options = sameOptions();
    options.keepRequestLog = true;
    ASSERT_TRUE(server().reset(options).ok());
    EXPECT_EQ(http().get(QStringLiteral("/passport/checkcode")).status, 200);
    EXPECT_EQ(server().requests().size(), 1) << "the options' request log is kept";

    options.microblogPath = QStringLiteral("api");
    ASSERT_TRUE(server().reset(options).ok());
    EXPECT_TRUE(server().requests().isEmpty()) << "the log starts again";
    EXPECT_NE(server().clientConfig().sysConfig(), printed) << "the configuration names the microblog's path";

    ASSERT_TRUE(server().reset(sameOptions()).ok());
    EXPECT_EQ(server().clientConfig().sysConfig(), printed);
    EXPECT_EQ(http().get(QStringLiteral("/passport/checkcode")).status, 200);
    EXPECT_TRUE(server().requests().isEmpty()) << "no request log unless the options keep one";
}

TEST_F(ResetTest, AResetRefusesOtherPortsOrAnotherStateFolderAndChangesNothing)
{
    const QString sid = jobNumberLogin(seed::kStudentNumber, seed::kStudentPassword);
    ASSERT_FALSE(sid.isEmpty());
    testsupport::TempDir elsewhere;
    const quint16 otherPort = quint16(server().port() == 65000 ? 65001 : 65000);
    const struct {
        const char* what;
        std::function<void(devserver::DevServerOptions&)> change;
    } cases[] = {
        {"another services port", [&](devserver::DevServerOptions& o) { o.port = otherPort; }},
        {"another IM port", [&](devserver::DevServerOptions& o) { o.imPort = otherPort; }},
        {"another state folder", [&](devserver::DevServerOptions& o) { o.stateFolder = elsewhere.path(); }},
        {"a seed that cannot be read", [&](devserver::DevServerOptions& o) { o.seedFile = elsewhere.filePath(QStringLiteral("none.json")); }},
    };
    for (const auto& c : cases) {
        devserver::DevServerOptions options = sameOptions();
        c.change(options);
        EXPECT_FALSE(server().reset(options).ok()) << c.what;
        EXPECT_EQ(http().get(QStringLiteral("/user/info?uid=100001"), TestHttpClient::sessionCookie(sid)).status, 200)
            << c.what << ": the session is still live";
    }
}

TEST_F(ResetTest, AConnectionOpenAcrossTheResetIsClosed)
{
    const QString sid = jobNumberLogin(seed::kTeacherJobNumber, seed::kTeacherPassword);
    auto im = loggedIn(seed::kTeacherUid, sid);
    QSslSocket services;
    services.setSslConfiguration(server().clientSslConfiguration());
    services.connectToHostEncrypted(QStringLiteral("127.0.0.1"), server().port());
    ASSERT_TRUE(testsupport::waitUntil([&] { return services.isEncrypted(); }));
    QTcpSocket controls;
    controls.connectToHost(QHostAddress::LocalHost, server().controlPort());
    QTcpSocket lookup;
    lookup.connectToHost(QHostAddress::LocalHost, server().lookupPort());
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return controls.state() == QAbstractSocket::ConnectedState && lookup.state() == QAbstractSocket::ConnectedState;
    }));
    // Let the servers take the connections before the reset.
    ASSERT_TRUE(im->request(cmd::KeepAlive));
    control(QStringLiteral("/control/im/answering"), {{QStringLiteral("command"), cmd::Msg}, {QStringLiteral("answer"), false}});

    ASSERT_TRUE(server().reset(sameOptions()).ok());

    EXPECT_TRUE(im->waitForClosed()) << "the IM link";
    EXPECT_TRUE(testsupport::waitUntil([&] { return services.state() == QAbstractSocket::UnconnectedState; }))
        << "the services' connection";
    EXPECT_TRUE(testsupport::waitUntil([&] { return controls.state() == QAbstractSocket::UnconnectedState; }))
        << "the controls' connection";
    EXPECT_TRUE(testsupport::waitUntil([&] { return lookup.state() == QAbstractSocket::UnconnectedState; }))
        << "the lookup's connection";
    // A new link to the same port is served, and every command is answered again.
    const QString renewed = jobNumberLogin(seed::kTeacherJobNumber, seed::kTeacherPassword);
    auto next = loggedIn(seed::kTeacherUid, renewed);
    EXPECT_EQ(next->request(cmd::Msg, bodies::msg(seed::kStudentUid, "hello"))->status, 200);
}
