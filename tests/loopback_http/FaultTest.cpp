#include "loopback_http/LoopbackHttpServer.h"

#include "RawHttpClient.h"
#include "ReplyWaiting.h"
#include "SocketEndProbe.h"

#include "platform/DispatchQueue.h"
#include "testsupport/VirtualClockTest.h"
#include "testsupport/Wait.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <mutex>
#include <optional>

using namespace std::chrono_literals;
using loopback_http::HttpRequest;
using loopback_http::HttpResponder;
using loopback_http::HttpResponse;
using loopback_http::LoopbackHttpServer;
using loopback_http_test::ConnectionEnd;
using loopback_http_test::makeDirectManager;
using loopback_http_test::probeConnectionEnd;
using loopback_http_test::RawHttpClient;
using loopback_http_test::sendAndWait;
using testsupport::waitUntil;

namespace {

// A responder a handler parked for the test to answer later, from the test's thread.
class ParkedResponder {
public:
    void park(HttpResponder responder)
    {
        std::lock_guard lock(m_mutex);
        m_responder = std::move(responder);
    }
    bool isParked() const
    {
        std::lock_guard lock(m_mutex);
        return m_responder.has_value();
    }
    std::optional<HttpResponder> take()
    {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_responder, std::nullopt);
    }

private:
    mutable std::mutex m_mutex;
    std::optional<HttpResponder> m_responder;
};

const QByteArray kGetFault = "GET /fault HTTP/1.1\r\nHost: t\r\nConnection: close\r\n\r\n";

struct FaultCase {
    const char* name;
    HttpResponse response;
    ConnectionEnd end;
    QNetworkReply::NetworkError clientError;
};

class FaultTable : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FaultTable, ClientSeesTheScriptedEnd)
{
    const FaultCase& row = GetParam();
    LoopbackHttpServer server;
    server.route("GET", QStringLiteral("/fault"), [response = row.response](const HttpRequest&) { return response; });
    ASSERT_TRUE(server.listen());

    EXPECT_EQ(probeConnectionEnd(server.port(), kGetFault), row.end);
    EXPECT_TRUE(waitUntil([&] { return server.openConnectionCount() == 0; }));
    const auto manager = makeDirectManager();
    const auto reply = sendAndWait(*manager, QNetworkRequest(server.url(QStringLiteral("/fault"))), "GET");
    EXPECT_EQ(reply->error(), row.clientError);
}

const FaultCase kFaults[] = {
    {"Answer", HttpResponse::text(QStringLiteral("fine")), ConnectionEnd::AnswerThenClose, QNetworkReply::NoError},
    {"Reset", HttpResponse::fault(HttpResponse::Fault::ResetConnection), ConnectionEnd::Reset,
     QNetworkReply::RemoteHostClosedError},
    {"CloseWithoutReply", HttpResponse::fault(HttpResponse::Fault::CloseWithoutReply),
     ConnectionEnd::ClosedWithoutAnswer, QNetworkReply::RemoteHostClosedError},
    {"ResetAfterARealTimeStall",
     HttpResponse::fault(HttpResponse::Fault::ResetConnection).setDelay(50ms, HttpResponse::DelayClock::RealTime),
     ConnectionEnd::Reset, QNetworkReply::RemoteHostClosedError},
};

void PrintTo(const FaultCase& row, std::ostream* out)
{
    *out << row.name;
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultTable, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST(Faults, RealTimeDelayHoldsTheAnswerBack)
{
    LoopbackHttpServer server;
    server.route("GET", QStringLiteral("/slow"), [](const HttpRequest&) {
        return HttpResponse::text(QStringLiteral("late")).setDelay(200ms, HttpResponse::DelayClock::RealTime);
    });
    ASSERT_TRUE(server.listen());
    const auto manager = makeDirectManager();

    QElapsedTimer elapsed;
    elapsed.start();
    const auto reply = sendAndWait(*manager, QNetworkRequest(server.url(QStringLiteral("/slow"))), "GET");

    EXPECT_EQ(reply->readAll(), "late");
    EXPECT_GE(elapsed.elapsed(), 200);
}

using SharedClockDelay = testsupport::VirtualClockTest;

TEST_F(SharedClockDelay, StallOnTheSharedClockTimesTheClientOutUntilTheClockMoves)
{
    LoopbackHttpServer server;
    server.route("GET", QStringLiteral("/stall"), [](const HttpRequest&) {
        return HttpResponse::text(QStringLiteral("at last")).setDelay(30s);
    });
    ASSERT_TRUE(server.listen());
    const auto manager = makeDirectManager();

    QNetworkRequest impatient(server.url(QStringLiteral("/stall")));
    impatient.setTransferTimeout(300);
    const auto timedOut = sendAndWait(*manager, impatient, "GET");
    EXPECT_EQ(timedOut->error(), QNetworkReply::OperationCanceledError);

    std::unique_ptr<QNetworkReply> patient(manager->get(QNetworkRequest(server.url(QStringLiteral("/stall")))));
    // The first connection is gone with its stall, and the second request's stall is on the clock.
    ASSERT_TRUE(waitUntil([&] {
        return server.requestCount(QStringLiteral("/stall")) == 2 && server.openConnectionCount() == 1
            && clock->pendingCount() == 1;
    }));
    clock->advance(29s);
    testsupport::spinFor(100ms);
    EXPECT_FALSE(patient->isFinished());
    clock->advance(1s);
    ASSERT_TRUE(waitUntil([&] { return patient->isFinished(); }));
    EXPECT_EQ(patient->readAll(), "at last");
}

// A test sees a request arrive and then moves its clock: the stall counts from the arrival,
// so the time the handler took to answer is not added to it.
TEST_F(SharedClockDelay, StallCountsFromTheRequestsArrivalNotFromTheHandlersAnswer)
{
    ParkedResponder parked;
    LoopbackHttpServer server;
    server.route("GET", QStringLiteral("/park"), [&](const HttpRequest&, HttpResponder responder) { parked.park(responder); });
    ASSERT_TRUE(server.listen());
    const auto manager = makeDirectManager();
    const struct {
        const char* what;
        std::chrono::milliseconds beforeTheAnswer;
        std::chrono::milliseconds stillHeld; // of the 30 s stall, once the handler answers
    } rows[] = {
        {"part of the stall passed while the handler worked", 20s, 10s},
        {"all of it passed", 40s, 0s},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        std::unique_ptr<QNetworkReply> reply(manager->get(QNetworkRequest(server.url(QStringLiteral("/park")))));
        ASSERT_TRUE(waitUntil([&] { return parked.isParked(); }));
        clock->advance(row.beforeTheAnswer);
        std::atomic<bool> answered{false};
        platform::DispatchQueue::global()->async([&, responder = *parked.take()] {
            answered = responder.respond(HttpResponse::text(QStringLiteral("at last")).setDelay(30s));
        });
        ASSERT_TRUE(waitUntil([&] { return answered.load(); }));
        if (row.stillHeld > 0s) {
            ASSERT_TRUE(waitUntil([&] { return clock->pendingCount() == 1; }));
            clock->advance(row.stillHeld - 1s);
            testsupport::spinFor(100ms);
            EXPECT_FALSE(reply->isFinished());
            clock->advance(1s);
        }
        ASSERT_TRUE(waitUntil([&] { return reply->isFinished(); }));
        EXPECT_EQ(reply->readAll(), "at last");
    }
}

TEST_F(SharedClockDelay, ServerGoingAwayCancelsItsStalls)
{
    {
        LoopbackHttpServer server;
        server.route("GET", QStringLiteral("/stall"), [](const HttpRequest&) {
            return HttpResponse::text(QStringLiteral("never")).setDelay(1h);
        });
        ASSERT_TRUE(server.listen());
        RawHttpClient client(server.port());
        client.send("GET /stall HTTP/1.1\r\nHost: t\r\n\r\n");
        ASSERT_TRUE(waitUntil([&] { return clock->pendingCount() == 1; }));
    }
    EXPECT_EQ(clock->pendingCount(), 0u);
}

TEST(Faults, AnswerAfterTheClientLeftIsDroppedAndTheServerGoesOn)
{
    ParkedResponder parked;
    LoopbackHttpServer server;
    server.route("GET", QStringLiteral("/park"), [&](const HttpRequest&, HttpResponder responder) { parked.park(responder); });
    server.route("GET", QStringLiteral("/ok"), [](const HttpRequest&) { return HttpResponse::text(QStringLiteral("ok")); });
    ASSERT_TRUE(server.listen());
    {
        RawHttpClient client(server.port());
        client.send("GET /park HTTP/1.1\r\nHost: t\r\n\r\n");
        ASSERT_TRUE(waitUntil([&] { return parked.isParked(); }));
        client.abort();
    }
    ASSERT_TRUE(waitUntil([&] { return server.openConnectionCount() == 0; }));

    std::atomic<bool> answered{false};
    platform::DispatchQueue::global()->async([&, responder = *parked.take()] {
        answered = responder.respond(HttpResponse::text(QStringLiteral("nobody listens")));
    });
    ASSERT_TRUE(waitUntil([&] { return answered.load(); }));

    RawHttpClient next(server.port());
    next.send("GET /ok HTTP/1.1\r\nHost: t\r\n\r\n");
    ASSERT_EQ(next.readResponses(1).size(), 1);
}

TEST(Faults, AnswerAfterTheServerStoppedIsDropped)
{
    ParkedResponder parked;
    auto server = std::make_unique<LoopbackHttpServer>();
    server->route("GET", QStringLiteral("/park"), [&](const HttpRequest&, HttpResponder responder) { parked.park(responder); });
    ASSERT_TRUE(server->listen());
    RawHttpClient client(server->port());
    client.send("GET /park HTTP/1.1\r\nHost: t\r\n\r\n");
    ASSERT_TRUE(waitUntil([&] { return parked.isParked(); }));

    server.reset();
    std::optional<HttpResponder> responder = parked.take();
    EXPECT_TRUE(responder->respond(HttpResponse::text(QStringLiteral("too late"))));
    EXPECT_TRUE(client.waitForServerClose());
}

} // namespace
