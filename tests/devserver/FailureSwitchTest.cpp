#include "DevServerFixture.h"

#include <QElapsedTimer>
#include <QSslSocket>

using namespace devserver_test;

namespace {

// The endpoints the chat screens, the file transfers and the image service call, each as a
// request and the path its script is set on.
struct Endpoint {
    QByteArray method;
    QString path; // scripts name the path without its query
    QString query;
};

const Endpoint kEndpoints[] = {
    {"POST", QStringLiteral("/ops/upload_rest.php"), {}},
    {"GET", QStringLiteral("/ops/down.php"), QStringLiteral("?k=demo-photo.jpg&thumb=120")},
    {"HEAD", QStringLiteral("/ops/down.php"), QStringLiteral("?k=demo-photo.jpg")},
    {"POST", QStringLiteral("/ofs/upload_c_rest.php"), {}},
    {"POST", QStringLiteral("/ofs/upload_u_rest.php"), {}},
    {"POST", QStringLiteral("/ofs/upload_e_rest.php"), {}},
    {"GET", QStringLiteral("/ofs/down.php"), QStringLiteral("?uid=200001&k=demonotes01")},
    {"GET", QStringLiteral("/api/dynamic_msgs/100002/friends"), QStringLiteral("?time=0.000000")},
    {"GET", QStringLiteral("/group/info"), QStringLiteral("?gid=500001")},
    {"GET", QStringLiteral("/discussion/info"), QStringLiteral("?gid=600001")},
    {"POST", QStringLiteral("/files"), {}},
    {"GET", QStringLiteral("/show/file/fid/10001/size/160"), {}},
    {"GET", QStringLiteral("/imroam/chat"), QStringLiteral("?sid=x&fid=100002&title=0")},
    {"GET", QStringLiteral("/imroam/groupchat"), QStringLiteral("?sid=x&gid=500001&title=0")},
    {"POST", QStringLiteral("/relation_api/idol/uid/100001/idol_uid/100002"), {}},
    {"DELETE", QStringLiteral("/relation_api/idol/idol_uid/100002"), {}},
    {"POST", QStringLiteral("/api/blacklist/new"), {}},
    {"POST", QStringLiteral("/api/blacklist/remove"), {}},
};

constexpr int kStallMs = 150;

class FailureSwitchTest : public DevServerTest {
protected:
    HttpResult call(const Endpoint& endpoint) { return http().send(endpoint.method, endpoint.path + endpoint.query, {}); }

    // Whether one request on a TLS connection of its own gets no byte back and a broken
    // connection. (An HTTP client library would quietly send a reset request again.)
    bool isReset(const Endpoint& endpoint)
    {
        QSslSocket socket;
        socket.setSslConfiguration(server().clientSslConfiguration());
        socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), server().port());
        if (!socket.waitForEncrypted(10000))
            return false;
        socket.write(endpoint.method + ' ' + (endpoint.path + endpoint.query).toUtf8()
                     + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\n\r\n");
        QByteArray received;
        while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(10000))
            received += socket.readAll();
        received += socket.readAll();
        return received.isEmpty() && socket.error() != QAbstractSocket::UnknownSocketError;
    }
};

TEST_F(FailureSwitchTest, EveryNewEndpointMeetsEachScriptedFailure)
{
    const struct {
        const char* name;
        QJsonObject script;
    } switches[] = {
        {"404", {{QStringLiteral("status"), 404}, {QStringLiteral("body"), QJsonObject{{QStringLiteral("msg"), QStringLiteral("gone")}}}}},
        {"500", {{QStringLiteral("status"), 500}}},
        {"result 500", {{QStringLiteral("body"), QJsonObject{{QStringLiteral("result"), 500}}}}},
        {"stall", {{QStringLiteral("stallMs"), kStallMs}, {QStringLiteral("body"), QJsonObject{{QStringLiteral("result"), 200}}}}},
        {"reset", {{QStringLiteral("fault"), QStringLiteral("reset")}}},
        {"no length", {{QStringLiteral("chunked"), true}, {QStringLiteral("body"), QStringLiteral("streamed without a length")}}},
    };
    for (const Endpoint& endpoint : kEndpoints) {
        for (const auto& s : switches) {
            const std::string what = endpoint.method.toStdString() + ' ' + endpoint.path.toStdString() + ": " + s.name;
            QJsonObject script = s.script;
            script.insert(QStringLiteral("path"), endpoint.path);
            control(QStringLiteral("/control/script"), script);
            if (QLatin1String(s.name) == QLatin1String("reset")) {
                EXPECT_TRUE(isReset(endpoint)) << what;
                continue;
            }
            QElapsedTimer timer;
            timer.start();
            const HttpResult reply = call(endpoint);
            const bool head = endpoint.method == "HEAD";
            const QString name = QLatin1String(s.name);
            if (name == QLatin1String("404") || name == QLatin1String("500")) {
                EXPECT_EQ(reply.status, name.toInt()) << what;
            } else if (name == QLatin1String("result 500")) {
                EXPECT_EQ(reply.status, 200) << what;
                if (!head) {
                    EXPECT_EQ(reply.json().value(QStringLiteral("result")).toInt(), 500) << what;
                }
            } else if (name == QLatin1String("stall")) {
                EXPECT_EQ(reply.status, 200) << what;
                EXPECT_GE(timer.elapsed(), kStallMs - 20) << what;
            } else {
                EXPECT_EQ(reply.status, 200) << what;
                EXPECT_TRUE(reply.header("Content-Length").isNull()) << what;
                if (!head) {
                    EXPECT_EQ(reply.body, "streamed without a length") << what;
                }
            }
        }
    }
}

} // namespace
