#include "loopback_http/LoopbackHttpServer.h"

#include "RawHttpClient.h"
#include "ReplyWaiting.h"

#include "platform/DispatchQueue.h"
#include "testsupport/Wait.h"

#include <QThread>

#include <gtest/gtest.h>

using loopback_http::HttpRequest;
using loopback_http::HttpResponder;
using loopback_http::HttpResponse;
using loopback_http::LoopbackHttpServer;
using loopback_http_test::RawHttpClient;
using loopback_http_test::RawResponse;
using testsupport::waitUntil;

namespace {

class RawConnectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.routePrefix({}, QStringLiteral("/"), [](const HttpRequest& request) {
            return HttpResponse::text(QString::fromLatin1(request.method()) + u' ' + request.path() + u' '
                                      + QString::fromUtf8(request.body()));
        });
        ASSERT_TRUE(server.listen());
    }

    // The server still answers a well-formed request on a new connection.
    void expectStillServing()
    {
        RawHttpClient client(server.port());
        client.send("GET /alive HTTP/1.1\r\nHost: t\r\n\r\n");
        const QList<RawResponse> responses = client.readResponses(1);
        ASSERT_EQ(responses.size(), 1);
        EXPECT_EQ(responses.first().body, "GET /alive ");
    }

    static LoopbackHttpServer::Options smallLimits()
    {
        LoopbackHttpServer::Options options;
        options.maxHeaderBytes = 1024;
        options.maxBodyBytes = 4096;
        return options;
    }

    LoopbackHttpServer server{smallLimits()};
};

TEST_F(RawConnectionTest, PipelinedAnswersKeepTheRequestOrderWhateverOrderHandlersFinishIn)
{
    // The first request's handler answers last.
    server.route("GET", QStringLiteral("/slow"), [](const HttpRequest&, HttpResponder responder) {
        platform::DispatchQueue::global()->async([responder] {
            QThread::msleep(50);
            responder.respond(HttpResponse::text(QStringLiteral("slow")));
        });
    });
    RawHttpClient client(server.port());
    client.send("GET /slow HTTP/1.1\r\nHost: t\r\n\r\n"
                "POST /fast HTTP/1.1\r\nHost: t\r\nContent-Length: 4\r\n\r\nbody"
                "GET /last HTTP/1.1\r\nHost: t\r\n\r\n");

    const QList<RawResponse> responses = client.readResponses(3);

    ASSERT_EQ(responses.size(), 3);
    EXPECT_EQ(responses.at(0).body, "slow");
    EXPECT_EQ(responses.at(1).body, "POST /fast body");
    EXPECT_EQ(responses.at(2).body, "GET /last ");
    EXPECT_TRUE(client.isConnected());
    EXPECT_EQ(server.connectionCount(), 1u);
}

TEST_F(RawConnectionTest, ChunkedUploadArrivesWhole)
{
    RawHttpClient client(server.port());
    client.send("POST /upload HTTP/1.1\r\nHost: t\r\nTransfer-Encoding: chunked\r\n\r\n"
                "5\r\nhello\r\n");
    client.send("1;ext=1\r\n \r\n6\r\nworld!\r\n0\r\n\r\n");

    const QList<RawResponse> responses = client.readResponses(1);

    ASSERT_EQ(responses.size(), 1);
    EXPECT_EQ(responses.first().body, "POST /upload hello world!");
    EXPECT_EQ(server.requests().first().headers().value("transfer-encoding"), "chunked");
}

TEST_F(RawConnectionTest, RepeatedHeadersAndCookiesAreAllKept)
{
    RawHttpClient client(server.port());
    client.send("GET /h HTTP/1.1\r\nHost: t\r\nAccept: a/b\r\nACCEPT: c/d\r\nCookie: one=1; two=\"2\"\r\n"
                "Cookie: three=3\r\n\r\n");
    ASSERT_EQ(client.readResponses(1).size(), 1);

    const HttpRequest seen = server.requests().first();
    EXPECT_EQ(seen.headers().values("accept"), (QList<QByteArray>{"a/b", "c/d"}));
    EXPECT_EQ(seen.headers().combinedValue("Accept"), "a/b, c/d");
    ASSERT_EQ(seen.cookies().size(), 3);
    EXPECT_EQ(seen.cookieValue("two"), "2");
    EXPECT_EQ(seen.cookieValue("three"), "3");
    EXPECT_TRUE(seen.cookieValue("four").isNull());
}

TEST_F(RawConnectionTest, ConnectionCloseIsAnsweredThenClosedAndLaterBytesAreIgnored)
{
    RawHttpClient client(server.port());
    client.send("GET /bye HTTP/1.1\r\nHost: t\r\nConnection: close\r\n\r\nGET /ignored HTTP/1.1\r\nHost: t\r\n\r\n");

    // One answer, then the close; nothing for the request after it (waiting for a second answer
    // with a short time-out would fail a slow machine on the first).
    const QList<RawResponse> responses = client.readResponses(1);

    ASSERT_EQ(responses.size(), 1);
    EXPECT_EQ(responses.first().headers.value("Connection"), "close");
    EXPECT_TRUE(client.waitForServerClose());
    EXPECT_TRUE(client.takeReceived().isEmpty());
    EXPECT_EQ(server.requestCount(QStringLiteral("/ignored")), 0);
    EXPECT_TRUE(waitUntil([&] { return server.openConnectionCount() == 0; }));
}

struct BadInputCase {
    const char* name;
    QByteArray bytes;
    int status;
};

class BadInputTable : public RawConnectionTest, public ::testing::WithParamInterface<BadInputCase> {};

TEST_P(BadInputTable, IsAnsweredWithAnErrorThenClosedAndTheServerGoesOn)
{
    const BadInputCase& row = GetParam();
    RawHttpClient client(server.port());
    client.send(row.bytes);

    const QList<RawResponse> responses = client.readResponses(1);

    ASSERT_EQ(responses.size(), 1);
    EXPECT_EQ(responses.first().status, row.status);
    EXPECT_EQ(responses.first().headers.value("Connection"), "close");
    EXPECT_TRUE(client.waitForServerClose());
    expectStillServing();
}

// The start of a TLS handshake, NUL bytes included, sent to a plain HTTP port.
constexpr char kTlsHello[] = "\x16\x03\x01\x00\xa5\x01\x00\x00\xa1\x03\x03 hello\r\n\r\n";

const BadInputCase kBadInputs[] = {
    {"TlsToAPlainPort", QByteArray(kTlsHello, sizeof kTlsHello - 1), 400},
    {"BinaryNoise", QByteArray(3000, '\x07'), 431},
    {"HeadOverTheLimit", "GET / HTTP/1.1\r\nHost: t\r\nX-Big: " + QByteArray(2000, 'x') + "\r\n\r\n", 431},
    {"BodyOverTheLimit", "POST / HTTP/1.1\r\nHost: t\r\nContent-Length: 5000\r\n\r\n" + QByteArray(5000, 'y'), 413},
    {"ChunkedBodyOverTheLimit",
     "POST / HTTP/1.1\r\nHost: t\r\nTransfer-Encoding: chunked\r\n\r\n1001\r\n" + QByteArray(4097, 'z') + "\r\n0\r\n\r\n",
     413},
    {"BrokenChunk", "POST / HTTP/1.1\r\nHost: t\r\nTransfer-Encoding: chunked\r\n\r\nnope\r\n", 400},
    {"UnsupportedVersion", "GET / HTTP/3.0\r\nHost: t\r\n\r\n", 505},
};

void PrintTo(const BadInputCase& row, std::ostream* out)
{
    *out << row.name;
}

INSTANTIATE_TEST_SUITE_P(Inputs, BadInputTable, ::testing::ValuesIn(kBadInputs),
                         [](const ::testing::TestParamInfo<BadInputCase>& info) { return std::string(info.param.name); });

TEST_F(RawConnectionTest, ErrorAfterGoodPipelinedRequestsComesAfterTheirAnswers)
{
    RawHttpClient client(server.port());
    client.send("GET /one HTTP/1.1\r\nHost: t\r\n\r\nGET /two HTTP/1.1\r\nHost: t\r\n\r\nBROKEN\r\n\r\n");

    const QList<RawResponse> responses = client.readResponses(3);

    ASSERT_EQ(responses.size(), 3);
    EXPECT_EQ(responses.at(0).body, "GET /one ");
    EXPECT_EQ(responses.at(1).body, "GET /two ");
    EXPECT_EQ(responses.at(2).status, 400);
}

TEST_F(RawConnectionTest, OversizedUploadFromARealClientGets413NotAReset)
{
    // The client is still sending the refused body when the answer goes out; the server
    // reads on until the client has the answer.
    const auto manager = loopback_http_test::makeDirectManager();
    const auto reply = loopback_http_test::sendAndWait(*manager, QNetworkRequest(server.url(QStringLiteral("/big"))),
                                                       "POST", QByteArray(2 * 1024 * 1024, 'b'));

    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 413);
    EXPECT_EQ(server.requestCount(QStringLiteral("/big")), 0);
    expectStillServing();
}

} // namespace

namespace {

// Everything the server sends for one request on a connection of its own, until it closes.
QByteArray wholeExchange(quint16 port, const QByteArray& request)
{
    RawHttpClient client(port);
    client.send(request);
    EXPECT_TRUE(client.waitForServerClose());
    return client.takeReceived();
}

QByteArray withoutChunks(QByteArray chunked)
{
    QByteArray body;
    for (;;) {
        const qsizetype lineEnd = chunked.indexOf("\r\n");
        bool ok = false;
        const qsizetype size = chunked.first(std::max<qsizetype>(lineEnd, 0)).toLongLong(&ok, 16);
        if (lineEnd < 0 || !ok || size == 0)
            return body;
        body += chunked.sliced(lineEnd + 2, size);
        chunked = chunked.sliced(lineEnd + 2 + size + 2);
    }
}

} // namespace

TEST_F(RawConnectionTest, ResponseWithoutLengthGoesInChunksOrToTheCloseForHttp10)
{
    QByteArray body;
    for (int i = 0; body.size() < 40000; ++i)
        body += "line " + QByteArray::number(i) + '\n';
    server.route("GET", QStringLiteral("/stream"), [body](const HttpRequest&) {
        return HttpResponse::bytes(body, "text/plain").setChunked(true);
    });

    const QByteArray http11 = wholeExchange(server.port(), "GET /stream HTTP/1.1\r\nHost: t\r\nConnection: close\r\n\r\n");
    const qsizetype head11 = http11.indexOf("\r\n\r\n");
    ASSERT_GT(head11, 0);
    EXPECT_TRUE(http11.first(head11).contains("Transfer-Encoding: chunked"));
    EXPECT_FALSE(http11.first(head11).contains("Content-Length"));
    EXPECT_EQ(withoutChunks(http11.sliced(head11 + 4)), body);
    EXPECT_TRUE(http11.endsWith("\r\n0\r\n\r\n"));

    const QByteArray http10 = wholeExchange(server.port(), "GET /stream HTTP/1.0\r\nConnection: keep-alive\r\n\r\n");
    const qsizetype head10 = http10.indexOf("\r\n\r\n");
    ASSERT_GT(head10, 0);
    EXPECT_FALSE(http10.first(head10).contains("Transfer-Encoding"));
    EXPECT_FALSE(http10.first(head10).contains("Content-Length"));
    EXPECT_TRUE(http10.first(head10).contains("Connection: close"));
    EXPECT_EQ(http10.sliced(head10 + 4), body) << "the body ends where the connection does";
}
