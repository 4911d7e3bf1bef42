#include "DevServerFixture.h"

#include "testsupport/Wait.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QTcpSocket>

using namespace devserver_test;

TEST_F(DevServerTest, CountsFollowEveryRequestOfEachSite)
{
    EXPECT_EQ(count(QStringLiteral("/passport/checkcode")), 0);
    for (int i = 0; i < 3; ++i)
        http().get(QStringLiteral("/passport/checkcode"));
    http().get(QStringLiteral("/no/such/path"));
    EXPECT_EQ(count(QStringLiteral("/passport/checkcode")), 3);
    EXPECT_EQ(count(QStringLiteral("/no/such/path")), 1);
    EXPECT_EQ(count(QStringLiteral("/control/counts")), 0) << "control requests are not counted";
}

TEST_F(DevServerTest, AScriptedReplyAnswersTheNextRequestsOfItsPath)
{
    control(QStringLiteral("/control/script"), {{QStringLiteral("path"), QStringLiteral("/passport/checkcode")},
                                                {QStringLiteral("times"), 2},
                                                {QStringLiteral("status"), 503},
                                                {QStringLiteral("body"), QJsonObject{{QStringLiteral("msg"), QStringLiteral("忙")}}}});
    for (int i = 0; i < 2; ++i) {
        const HttpResult scripted = http().get(QStringLiteral("/passport/checkcode"));
        EXPECT_EQ(scripted.status, 503);
        EXPECT_EQ(scripted.json().value(QStringLiteral("msg")).toString(), QStringLiteral("忙"));
    }
    EXPECT_EQ(http().get(QStringLiteral("/passport/checkcode")).status, 200) << "then the service answers again";
    EXPECT_EQ(count(QStringLiteral("/passport/checkcode")), 3) << "scripted requests count too";

    // A text body, and a script removed before it is used.
    control(QStringLiteral("/control/script"), {{QStringLiteral("path"), QStringLiteral("/api/release")},
                                                {QStringLiteral("status"), 200},
                                                {QStringLiteral("body"), QStringLiteral("not json")}});
    EXPECT_EQ(http().get(QStringLiteral("/api/release")).body, "not json");
    control(QStringLiteral("/control/script"), {{QStringLiteral("path"), QStringLiteral("/api/release")}, {QStringLiteral("times"), 0}});
    EXPECT_EQ(http().get(QStringLiteral("/api/release")).status, 400) << "the service's own answer to no parameters";
}

namespace {

// One request on a connection of its own, read to its end: what came back, and how the
// connection ended. (An HTTP client library would quietly try a broken request again.)
struct RawOutcome {
    QByteArray received;
    QAbstractSocket::SocketError error = QAbstractSocket::UnknownSocketError;
};

RawOutcome rawRequest(quint16 port, const QByteArray& request)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    EXPECT_TRUE(socket.waitForConnected(5000));
    socket.write(request);
    RawOutcome outcome;
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(10000))
        outcome.received += socket.readAll();
    outcome.received += socket.readAll();
    outcome.error = socket.error();
    return outcome;
}

} // namespace

TEST_F(DevServerTest, ScriptedFaultsResetOrCloseTheConnectionAndStallsHoldTheAnswer)
{
    const quint16 port = server().reportPorts().at(1);
    const QByteArray request = "POST /report/api/submiterror HTTP/1.1\r\nHost: x\r\nConnection: close\r\nContent-Length: 2\r\n\r\n{}";
    const struct {
        const char* fault;
        QAbstractSocket::SocketError error;
    } faults[] = {{"reset", QAbstractSocket::RemoteHostClosedError}, {"close", QAbstractSocket::RemoteHostClosedError}};
    for (const auto& f : faults) {
        control(QStringLiteral("/control/script"), {{QStringLiteral("server"), QStringLiteral("report2")},
                                                    {QStringLiteral("path"), QStringLiteral("/report/api/submiterror")},
                                                    {QStringLiteral("fault"), QLatin1String(f.fault)}});
        const RawOutcome outcome = rawRequest(port, request);
        EXPECT_TRUE(outcome.received.isEmpty()) << f.fault << ": " << outcome.received.toStdString();
        EXPECT_NE(outcome.error, QAbstractSocket::UnknownSocketError) << f.fault;
        EXPECT_TRUE(rawRequest(port, request).received.startsWith("HTTP/1.1 400")) << "then the service answers";
    }

    control(QStringLiteral("/control/script"), {{QStringLiteral("path"), QStringLiteral("/passport/checkcode")},
                                                {QStringLiteral("stallMs"), 400},
                                                {QStringLiteral("status"), 204}});
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(http().get(QStringLiteral("/passport/checkcode")).status, 204);
    EXPECT_GE(timer.elapsed(), 350);
}

TEST_F(DevServerTest, AHeldPathIsServedButItsAnswersWaitUntilItIsLetGo)
{
    const quint16 port = server().reportPorts().at(1);
    const QByteArray request = "POST /report/api/submiterror HTTP/1.1\r\nHost: x\r\nConnection: close\r\nContent-Length: 2\r\n\r\n{}";
    const QString path = QStringLiteral("/report/api/submiterror");
    const QJsonObject held{{QStringLiteral("server"), QStringLiteral("report2")}, {QStringLiteral("path"), path}};
    EXPECT_EQ(controls().postJson(QStringLiteral("/control/hold"), held).json().value(QStringLiteral("waiting")).toInt(), 0);

    QTcpSocket first;
    QTcpSocket second;
    for (QTcpSocket* socket : {&first, &second}) {
        socket->connectToHost(QHostAddress::LocalHost, port);
        ASSERT_TRUE(socket->waitForConnected(5000));
        socket->write(request);
        ASSERT_TRUE(socket->waitForBytesWritten(5000));
    }
    ASSERT_TRUE(testsupport::waitUntil([&] { return count(path, QStringLiteral("report2")) == 2; })) << "both were served";
    QJsonObject letGo = held;
    letGo.insert(QStringLiteral("held"), false);
    EXPECT_EQ(controls().postJson(QStringLiteral("/control/hold"), held).json().value(QStringLiteral("waiting")).toInt(), 2)
        << "holding again keeps what waits";
    EXPECT_EQ(first.bytesAvailable() + second.bytesAvailable(), 0) << "nothing answered while held";

    EXPECT_EQ(controls().postJson(QStringLiteral("/control/hold"), letGo).json().value(QStringLiteral("released")).toInt(), 2);
    for (QTcpSocket* socket : {&first, &second}) {
        // The event loop of the control request may have read the answer already.
        QByteArray received = socket->readAll();
        while (!received.contains("\r\n\r\n") && socket->waitForReadyRead(10000))
            received += socket->readAll();
        EXPECT_TRUE(received.startsWith("HTTP/1.1 400")) << "the service's own answer: " << received.toStdString();
    }
    EXPECT_TRUE(rawRequest(port, request).received.startsWith("HTTP/1.1 400")) << "no longer held";
    EXPECT_EQ(controls().postJson(QStringLiteral("/control/hold"), letGo).json().value(QStringLiteral("released")).toInt(), 0);
}

TEST_F(DevServerTest, ControlsRefuseWhatTheyCannotDo)
{
    const struct {
        const char* path;
        QJsonObject body;
        int status;
    } cases[] = {
        {"/control/script", {{QStringLiteral("path"), QStringLiteral("no-slash")}}, 400},
        {"/control/script", {{QStringLiteral("path"), QStringLiteral("/x")}, {QStringLiteral("server"), QStringLiteral("report9")}}, 400},
        {"/control/script", {{QStringLiteral("path"), QStringLiteral("/x")}, {QStringLiteral("status"), 99}}, 400},
        {"/control/script", {{QStringLiteral("path"), QStringLiteral("/x")}, {QStringLiteral("fault"), QStringLiteral("explode")}}, 400},
        {"/control/hold", {{QStringLiteral("path"), QStringLiteral("no-slash")}}, 400},
        {"/control/hold", {{QStringLiteral("path"), QStringLiteral("/x")}, {QStringLiteral("server"), QStringLiteral("report9")}}, 400},
        {"/control/hold", {{QStringLiteral("path"), QStringLiteral("/x")}, {QStringLiteral("held"), QStringLiteral("yes")}}, 400},
        {"/control/securitycentre", {{QStringLiteral("next"), QJsonObject{{QStringLiteral("login"), QJsonArray{70000}}}}}, 400},
        {"/control/release", {{QStringLiteral("body"), 5}}, 400},
        {"/control/users/999", {{QStringLiteral("locked"), true}}, 404},
        {"/control/users/100001", {{QStringLiteral("locked"), QStringLiteral("yes")}}, 400},
        {"/control/sessions/expire", {{QStringLiteral("sid"), 5}}, 400},
    };
    for (const auto& c : cases) {
        const HttpResult result = controls().postJson(QString::fromLatin1(c.path), c.body);
        EXPECT_EQ(result.status, c.status) << c.path << " " << QJsonDocument(c.body).toJson().toStdString();
        EXPECT_TRUE(result.hasMessage()) << c.path;
    }
}
