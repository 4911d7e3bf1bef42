// How much body the backend reads: every endpoint of every site refuses a body announced larger
// than its route takes with 413 and a {"msg"} in Chinese as soon as the head is in, before a byte
// of the body is sent; an upload route takes more than the rest, and a body within the limit is
// read and handled.
#include "DevServerFixture.h"

#include "devserver/core/detail/RequestBodyLimits.h"

#include "testsupport/Wait.h"

#include <QJsonDocument>
#include <QSslSocket>
#include <QTcpSocket>

#include <chrono>
#include <memory>

using namespace devserver_test;
using namespace Qt::StringLiterals;

namespace {

using devserver::detail::kMostBodyBytes;
using devserver::detail::kMostUploadBytes;

// An answer that does not wait for the body comes at once; one that waits never comes.
constexpr std::chrono::seconds kPatience{15};

struct RawAnswer {
    int status = 0; // 0: none within the patience
    QJsonObject json;
};

// One request written by hand on a connection of its own: the head, announcing `length` bytes of
// body, and then only `body` (which may be shorter); answers what came back.
class RawRequest {
public:
    RawRequest(quint16 port, const QSslConfiguration& tls) : m_tls(tls)
    {
        if (tls.isNull()) {
            m_socket = std::make_unique<QTcpSocket>();
            m_socket->connectToHost(QStringLiteral("127.0.0.1"), port);
        } else {
            auto secure = std::make_unique<QSslSocket>();
            secure->setSslConfiguration(tls);
            secure->connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
            m_socket = std::move(secure);
        }
    }

    RawAnswer send(const QByteArray& method, const QString& path, qint64 length, const QByteArray& body = {})
    {
        const auto* secure = qobject_cast<QSslSocket*>(m_socket.get());
        if (!testsupport::waitUntil([&] { return secure ? secure->isEncrypted() : m_socket->state() == QAbstractSocket::ConnectedState; },
                                    kPatience))
            return {};
        m_socket->write(method + ' ' + path.toUtf8() + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                        "Content-Length: " + QByteArray::number(length) + "\r\n\r\n" + body);
        QByteArray received;
        qsizetype headEnd = -1;
        qint64 bodyLength = -1;
        testsupport::waitUntil([&] {
            received += m_socket->readAll();
            headEnd = received.indexOf("\r\n\r\n");
            if (headEnd < 0)
                return false;
            const QByteArray head = received.left(headEnd).toLower();
            const qsizetype field = head.indexOf("content-length:");
            // An answer to HEAD announces its length but carries no body.
            bodyLength = field < 0 || method == "HEAD" ? 0 : head.mid(field + 15, head.indexOf('\r', field) - field - 15).trimmed().toLongLong();
            return received.size() >= headEnd + 4 + bodyLength;
        }, kPatience);
        if (headEnd < 0)
            return {};
        RawAnswer answer;
        answer.status = received.mid(9, 3).toInt();
        answer.json = QJsonDocument::fromJson(received.mid(headEnd + 4, bodyLength)).object();
        return answer;
    }

private:
    QSslConfiguration m_tls;
    std::unique_ptr<QTcpSocket> m_socket;
};

class BodyLimitTest : public DevServerTest {
protected:
    RawAnswer sendRaw(const QByteArray& method, const QString& path, qint64 length, const QByteArray& body = {})
    {
        RawRequest request(server().port(), server().clientSslConfiguration());
        return request.send(method, path, length, body);
    }
};

} // namespace

// The size of the login that was read whole, and more than any upload takes, at every endpoint
// of every site: only the head is sent.
TEST_F(BodyLimitTest, EveryEndpointRefusesABodyAnnouncedTooLargeBeforeItIsSent)
{
    const QJsonObject listing = controls().get(u"/control/endpoints"_s).json();
    struct Site {
        QString name;
        quint16 port;
        QSslConfiguration tls;
        QJsonArray endpoints;
    };
    std::vector<Site> sites{{u"main"_s, server().port(), server().clientSslConfiguration(), listing.value(u"main"_s).toArray()},
                            {u"control"_s, server().controlPort(), QSslConfiguration(), listing.value(u"control"_s).toArray()}};
    const QJsonArray reports = listing.value(u"report"_s).toArray();
    for (qsizetype i = 0; i < reports.size(); ++i)
        sites.push_back({u"report%1"_s.arg(i + 1), server().reportPorts().at(i), QSslConfiguration(), reports.at(i).toArray()});

    const qint64 kLoginOfFiveMegabytes = 5 * 1024 * 1024;
    int visited = 0;
    for (const Site& site : sites) {
        for (const auto& value : site.endpoints) {
            const QJsonObject endpoint = value.toObject();
            const QByteArray method = endpoint.value(u"method"_s).toString().toLatin1();
            const QString path = endpoint.value(u"path"_s).toString() + (endpoint.value(u"prefix"_s).toBool() ? u"1/avatar"_s : QString());
            const QString what = site.name + u' ' + QString::fromLatin1(method) + u' ' + path;
            // The controls take seeds and files up to the ceiling; the services far less but for uploads.
            const bool upload = site.name == u"control" || devserver::detail::mostBodyBytes(method, path) == kMostUploadBytes;
            for (const qint64 length : upload ? QList<qint64>{kMostUploadBytes + 1} : QList<qint64>{kLoginOfFiveMegabytes, kMostBodyBytes + 1}) {
                RawRequest request(site.port, site.tls);
                const RawAnswer answer = request.send(method, path, length);
                // A server reading the body waits for it: no answer ends the visit.
                ASSERT_NE(answer.status, 0) << what.toStdString() << " announcing " << length << " bytes waits for the body";
                EXPECT_EQ(answer.status, 413) << what.toStdString() << " announcing " << length << " bytes";
                if (method != "HEAD")
                    EXPECT_EQ(answer.json.value(u"msg"_s).toString(), u"请求体过大"_s) << what.toStdString();
            }
            ++visited;
        }
    }
    EXPECT_GE(visited, 200);
}

// The login's body limit is the ordinary one: one byte more is refused unread, and a body at
// the limit is read and answered by the login itself.
TEST_F(BodyLimitTest, ALoginIsReadUpToTheLimitAndRefusedPastIt)
{
    const RawAnswer over = sendRaw("POST", u"/passport/login1"_s, kMostBodyBytes + 1);
    EXPECT_EQ(over.status, 413);

    QByteArray body = R"({"account": "T2001", "blowfish": "bf-job", "unitcode": "1001", "clientinfo": {}, "password": ")";
    body += QByteArray(kMostBodyBytes - body.size() - 2, 'x') + "\"}";
    ASSERT_EQ(body.size(), kMostBodyBytes);
    const RawAnswer within = sendRaw("POST", u"/passport/login1"_s, body.size(), body);
    EXPECT_NE(within.status, 0);
    EXPECT_NE(within.status, 413);
    EXPECT_FALSE(within.json.value(u"msg"_s).toString().isEmpty()) << "the login refused the password itself";
}

// Each upload route takes a body past the ordinary limit: it is read, and answered by the route
// (a body of no upload at all is refused as such, never as too large).
TEST_F(BodyLimitTest, UploadRoutesReadBodiesPastTheOrdinaryLimit)
{
    const QByteArray body(kMostBodyBytes + 1024, 'u');
    for (const QString& path : {u"/ops/upload_rest.php"_s, u"/ofs/upload_u_rest.php"_s, u"/gshare/upload"_s, u"/files"_s,
                                u"/face/upload"_s, u"/photowall/upload"_s, u"/photo/upload/"_s,
                                u"/life/api/community/request/avatars"_s, u"/life/api/communities/101/avatar"_s,
                                u"/upload_api/image"_s}) {
        const RawAnswer answer = sendRaw("POST", path, body.size(), body);
        EXPECT_NE(answer.status, 0) << path.toStdString();
        EXPECT_NE(answer.status, 413) << path.toStdString();
        EXPECT_NE(answer.status, 404) << path.toStdString() << " is a route";
    }
}
