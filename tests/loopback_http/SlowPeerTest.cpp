// Peers that hold connections without sending requests: a head or a body trickled byte by byte
// is answered 408 and closed, and one address holds no more connections than the server allows.
#include "loopback_http/LoopbackHttpServer.h"

#include "RawHttpClient.h"

#include "testsupport/Wait.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace std::chrono_literals;
using loopback_http::HttpRequest;
using loopback_http::HttpResponse;
using loopback_http::LoopbackHttpServer;
using loopback_http_test::RawHttpClient;
using loopback_http_test::RawResponse;
using testsupport::waitUntil;

namespace {

constexpr auto kLimit = 300ms;
constexpr int kMostConnections = 3;

class SlowPeerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.routePrefix({}, QStringLiteral("/"), [](const HttpRequest& request) {
            return HttpResponse::text(QString::fromLatin1(request.method()) + u' ' + request.path());
        });
        ASSERT_TRUE(server.listen());
    }

    static LoopbackHttpServer::Options limits()
    {
        LoopbackHttpServer::Options options;
        options.headTimeout = kLimit;
        options.bodyTimeout = kLimit;
        options.maxConnectionsPerAddress = kMostConnections;
        return options;
    }

    void expectServed(RawHttpClient& client, const QByteArray& path)
    {
        client.send("GET " + path + " HTTP/1.1\r\nHost: t\r\n\r\n");
        const QList<RawResponse> responses = client.readResponses(1);
        ASSERT_EQ(responses.size(), 1) << path.constData();
        EXPECT_EQ(responses.first().body, "GET " + path);
    }

    LoopbackHttpServer server{limits()};
};

struct TrickleCase {
    const char* name;
    QByteArray start;   // sent at once
    QByteArray trickle; // then a byte every 50 ms, far faster than any idle limit would catch
};

class TrickleTable : public SlowPeerTest, public ::testing::WithParamInterface<TrickleCase> {};

TEST_P(TrickleTable, IsAnswered408AndClosedWhileItIsStillSending)
{
    const TrickleCase& row = GetParam();
    RawHttpClient client(server.port());
    client.send(row.start);
    // Dripping on until the answer comes, as a client reading it would stop there.
    QElapsedTimer sending;
    sending.start();
    QByteArray answer;
    for (qsizetype i = 0; answer.isEmpty() && i < row.trickle.size(); ++i) {
        client.send(row.trickle.mid(i, 1));
        (void)client.waitForServerClose(50ms);
        answer += client.takeReceived();
    }
    ASSERT_FALSE(answer.isEmpty()) << "the trickle held its connection for " << sending.elapsed() << " ms";
    EXPECT_TRUE(client.waitForServerClose());
    answer += client.takeReceived();
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 408 ")) << answer.left(200).constData();
    EXPECT_EQ(server.totalRequestCount(), 0) << "no handler saw the unfinished request";
    RawHttpClient next(server.port());
    expectServed(next, "/alive");
}

// Each trickle would take 20 s at its pace, far past the limit.
const TrickleCase kTrickles[] = {
    {"Head", "GET /slow HTTP/1.1\r\nHost: t\r\n", "X-Drip: " + QByteArray(400, 'h') + "\r\n\r\n"},
    {"FixedBody", "POST /slow HTTP/1.1\r\nHost: t\r\nContent-Length: 400\r\n\r\n", QByteArray(400, 'b')},
    {"ChunkedBody", "POST /slow HTTP/1.1\r\nHost: t\r\nTransfer-Encoding: chunked\r\n\r\n190\r\n", QByteArray(400, 'c')},
};

void PrintTo(const TrickleCase& row, std::ostream* out)
{
    *out << row.name;
}

INSTANTIATE_TEST_SUITE_P(Trickles, TrickleTable, ::testing::ValuesIn(kTrickles),
                         [](const ::testing::TestParamInfo<TrickleCase>& info) { return std::string(info.param.name); });

TEST_F(SlowPeerTest, AKeptAliveConnectionWaitingForItsNextRequestIsNotTimedOut)
{
    RawHttpClient client(server.port());
    expectServed(client, "/first");
    // Idle between requests, for longer than either limit: nothing of a request is on its way.
    testsupport::spinFor(3 * kLimit);
    ASSERT_TRUE(client.isConnected());
    expectServed(client, "/second");
}

TEST_F(SlowPeerTest, OneAddressHoldsNoMoreConnectionsThanAllowedAndAFreedPlaceIsTakenAgain)
{
    std::vector<std::unique_ptr<RawHttpClient>> held;
    for (int i = 0; i < kMostConnections; ++i)
        held.push_back(std::make_unique<RawHttpClient>(server.port()));
    ASSERT_TRUE(waitUntil([&] { return server.openConnectionCount() == kMostConnections; }));

    RawHttpClient oneTooMany(server.port());
    EXPECT_TRUE(oneTooMany.waitForServerClose());
    EXPECT_TRUE(oneTooMany.takeReceived().isEmpty());
    for (const auto& client : held)
        EXPECT_TRUE(client->isConnected());

    held.front()->abort();
    ASSERT_TRUE(waitUntil([&] { return server.openConnectionCount() == kMostConnections - 1; }));
    RawHttpClient newcomer(server.port());
    expectServed(newcomer, "/after");
    expectServed(*held.back(), "/held");
}

} // namespace
