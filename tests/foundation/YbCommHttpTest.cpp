#include "RecordingCommHttpDelegate.h"
#include "ScriptedSocketServer.h"
#include "StderrCapture.h"
#include "TestText.h"
#include "WatchdogTicks.h"

#include "foundation/common_framework/YbAutoResetEvent.h"
#include "foundation/common_framework/http/YbCommHttp.h"
#include "foundation/network/URLErrors.h"

#include "loopback_http/LoopbackHttpServer.h"
#include "loopback_http/TestCertificateAuthority.h"

#include "testsupport/Wait.h"

#include "platform/VirtualClock.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

using namespace std::chrono_literals;
using loopback_http::HttpRequest;
using loopback_http::HttpResponse;
using testsupport::waitUntil;

namespace {

// The watchdogs tick on the shared clock: here a virtual one, moved a whole tick at a time.
class YbCommHttpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::Clock::setShared(clock);
        ASSERT_TRUE(server.listen());
        server.route("GET", utf8("/hello"), [](const HttpRequest&) {
            HttpResponse response = HttpResponse::text(utf8("hi"));
            response.setHeader("X-Test", "yes");
            return response;
        });
        server.route("", utf8("/missing"), [](const HttpRequest&) { return HttpResponse::text(utf8("gone"), 404); });
        server.route("", utf8("/any"), [](const HttpRequest&) { return HttpResponse::text(utf8("ok")); });
        server.route("GET", utf8("/big"), [](const HttpRequest&) {
            return HttpResponse::bytes(QByteArray(5000, 'b'), "application/octet-stream");
        });
        server.route("", utf8("/stall"), [](const HttpRequest&) {
            return HttpResponse::text(utf8("late")).setDelay(30s, HttpResponse::DelayClock::RealTime);
        });
        // Answers once the test lets it (see answerSlowRequestAfter).
        server.route("", utf8("/slow"), [this](const HttpRequest&) {
            std::unique_lock lock(m_slowMutex);
            m_slowAsked = true;
            m_slowChanged.notify_all();
            m_slowChanged.wait_for(lock, 30s, [this] { return m_slowMayAnswer; });
            return HttpResponse::text(utf8("slow"));
        });
    }

    // Every request of a test must have let go of its threads by the end of the test.
    void TearDown() override
    {
        for (const auto& weak : m_requests)
            EXPECT_TRUE(released(weak)) << "a request is still held by its worker or watchdog";
        platform::Clock::setShared(nullptr);
    }

    // One second of the watchdogs' clock: each running watchdog ticks once, and has when this returns.
    void tick() { clock->advance(1s); }

    // From another thread than the one asking: once "/slow" has been asked for, runs `meanwhile`,
    // then lets the answer go.
    void answerSlowRequestAfter(const std::function<void()>& meanwhile)
    {
        {
            std::unique_lock lock(m_slowMutex);
            m_slowChanged.wait_for(lock, 30s, [this] { return m_slowAsked; });
        }
        meanwhile();
        {
            const std::lock_guard lock(m_slowMutex);
            m_slowMayAnswer = true;
        }
        m_slowChanged.notify_all();
    }

    std::shared_ptr<YbCommHttp> make(const std::shared_ptr<YbCommHttpDelegate>& delegate, double timeoutSeconds)
    {
        auto http = YbCommHttp::create(delegate, timeoutSeconds);
        m_requests.push_back(http);
        return http;
    }

    std::shared_ptr<RecordingCommHttpDelegate> delegateFor(const QString& path, const QString& method = {})
    {
        auto d = std::make_shared<RecordingCommHttpDelegate>();
        d->url = server.url(path).toString();
        if (!method.isEmpty())
            d->method = method;
        return d;
    }

    // The request's threads have ended once nothing holds it any more. A watchdog lets go of an
    // ended request at its next tick.
    bool released(const std::weak_ptr<YbCommHttp>& http)
    {
        return foundationtest::holdsWithinWatchdogTicks(*clock, [&] { return http.expired(); });
    }

    std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>();
    loopback_http::LoopbackHttpServer server;
    std::vector<std::weak_ptr<YbCommHttp>> m_requests;

private:
    std::mutex m_slowMutex;
    std::condition_variable m_slowChanged;
    bool m_slowAsked = false;
    bool m_slowMayAnswer = false;
};

} // namespace

TEST(YbCommHttpTimeouts, AreWholeSecondsOfAtLeastOne)
{
    const std::pair<double, std::uint64_t> cases[] = {{0.2, 1}, {0.5, 1}, {1, 1}, {-3, 1}, {30.9, 30}, {45.7, 45}};
    auto delegate = std::make_shared<YbCommHttpDelegate>();
    for (const auto& [given, kept] : cases)
        EXPECT_EQ(YbCommHttp::create(delegate, given)->timeoutSeconds(), kept) << given;
}

TEST_F(YbCommHttpTest, ADelegateThatAnswersNothingFailsOnTheMainThread)
{
    auto delegate = std::make_shared<RecordingCommHttpDelegate>();
    auto http = make(delegate, 5);
    http->start(false);
    ASSERT_TRUE(waitUntil([&] { return delegate->count(utf8("fail")) == 1; }));
    EXPECT_EQ(delegate->calls(), QStringList({utf8("url?"), utf8("fail")}));
    EXPECT_TRUE(delegate->resultsOnMainThread());
    EXPECT_EQ(http->commPhase(), YbCommHttp::PhaseFailed);
    EXPECT_FALSE(http->errorOfConnectionFail());
    EXPECT_FALSE(http->commTimeout());
    std::weak_ptr<YbCommHttp> weak = http;
    http.reset();
    EXPECT_TRUE(released(weak));
}

TEST_F(YbCommHttpTest, ATransferReportsTheResponseAndAllItsData)
{
    auto delegate = delegateFor(utf8("/hello"), utf8("GET"));
    delegate->headerFields = {{utf8("X-Token"), utf8("t1")}};
    auto http = make(delegate, 5);
    http->start(false);
    ASSERT_TRUE(waitUntil([&] { return delegate->count(utf8("finish")) == 1; }));
    EXPECT_EQ(delegate->calls(), QStringList({utf8("url?"), utf8("method?"), utf8("headers?"), utf8("body?"), utf8("finish")}));
    EXPECT_TRUE(delegate->resultsOnMainThread());
    const auto response = delegate->finishedResponse();
    ASSERT_TRUE(response);
    EXPECT_EQ(response->statusCode, 200);
    EXPECT_EQ(response->headerField("x-test"), QByteArray("yes"));
    EXPECT_EQ(response->expectedContentLength, 2);
    EXPECT_EQ(delegate->finishedData(), QByteArray("hi"));
    EXPECT_EQ(http->commPhase(), YbCommHttp::PhaseFinished);
    EXPECT_GE(http->receiveDataTimes(), 2u);
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests().first().header("X-Token"), QByteArray("t1"));
}

TEST_F(YbCommHttpTest, TheDefaultMethodIsPostWithAnEmptyBodyAndAnyStatusCompletes)
{
    auto delegate = delegateFor(utf8("/missing"));
    auto http = make(delegate, 5);
    http->start(false);
    ASSERT_TRUE(waitUntil([&] { return delegate->count(utf8("finish")) == 1; }));
    EXPECT_EQ(delegate->finishedResponse()->statusCode, 404);
    EXPECT_EQ(delegate->finishedData(), QByteArray("gone"));
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests().first().method(), QByteArray("POST"));
    EXPECT_TRUE(server.requests().first().body().isEmpty());
}

TEST_F(YbCommHttpTest, TransferFailuresCarryTheRequestLayersUrlErrors)
{
    // A port nobody listens on any more, and a server whose certificate no one trusts.
    loopback_http::LoopbackHttpServer gone;
    ASSERT_TRUE(gone.listen());
    const QUrl closedUrl = gone.url(utf8("/x"));
    gone.close();
    const auto stranger = loopback_http::TestCertificateAuthority::create();
    loopback_http::LoopbackHttpServer::Options options;
    options.tls = stranger.serverConfiguration();
    loopback_http::LoopbackHttpServer untrusted(options);
    ASSERT_TRUE(untrusted.listen());

    const std::pair<QUrl, qint64> cases[] = {
        {closedUrl, URLErrors::CannotConnectToHost},
        {untrusted.url(utf8("/x")), URLErrors::ServerCertificateUntrusted},
    };
    for (const auto& [url, code] : cases) {
        auto delegate = std::make_shared<RecordingCommHttpDelegate>();
        delegate->url = url.toString();
        auto http = make(delegate, 5);
        http->start(false);
        ASSERT_TRUE(waitUntil([&] { return delegate->count(utf8("fail")) == 1; })) << url.toString().toStdString();
        const auto error = http->errorOfConnectionFail();
        ASSERT_TRUE(error);
        EXPECT_EQ(*error, URLErrors::make(code, url)) << url.toString().toStdString();
        EXPECT_FALSE(http->commTimeout());
    }
    EXPECT_EQ(untrusted.totalRequestCount(), 0);
}

TEST_F(YbCommHttpTest, ARequestThatKeepsItselfFinishesAfterItsCreatorLetGo)
{
    auto delegate = delegateFor(utf8("/any"));
    delegate->body = "payload";
    std::weak_ptr<YbCommHttp> weak;
    {
        auto http = YbCommHttp::commHttpWithDelegate(delegate, 5);
        weak = http;
        m_requests.push_back(http);
        http->start(false);
    }
    ASSERT_TRUE(waitUntil([&] { return delegate->count(utf8("finish")) == 1; }));
    EXPECT_EQ(server.requests().first().body(), QByteArray("payload"));
    EXPECT_TRUE(released(weak));
}

TEST_F(YbCommHttpTest, AStallBeforeTheAnswerTimesOutOnce)
{
    auto delegate = delegateFor(utf8("/stall"));
    auto http = make(delegate, 1);
    StderrCapture console;
    http->start(false);
    ASSERT_TRUE(waitUntil([&] { return server.requestCount(utf8("/stall")) == 1; }));
    tick(); // a whole second without an answer
    ASSERT_TRUE(waitUntil([&] { return delegate->count(utf8("fail")) == 1; }, 5s));
    EXPECT_TRUE(http->commTimeout());
    EXPECT_EQ(http->timeoutPhase(), YbCommHttp::PhaseConnecting);
    EXPECT_EQ(http->commPhase(), YbCommHttp::PhaseFailed);
    const auto error = http->errorOfConnectionFail();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain, utf8("NSURLErrorDomain"));
    EXPECT_EQ(error->code, -1001);
    EXPECT_TRUE(waitUntil([&] { return console.contains(utf8("[ WARNING ] 可能发生了一次Http通信超时")); }));

    std::weak_ptr<YbCommHttp> weak = http;
    http.reset();
    EXPECT_TRUE(released(weak));
    EXPECT_EQ(delegate->count(utf8("fail")), 1);
    EXPECT_EQ(delegate->count(utf8("finish")), 0);
}

TEST_F(YbCommHttpTest, AStallWhileReceivingTimesOutInTheReceivingPhase)
{
    ScriptedSocketServer stalling(1000, {{0ms, QByteArray(100, 'x')}});
    auto delegate = std::make_shared<RecordingCommHttpDelegate>();
    delegate->url = stalling.url().toString();
    delegate->method = utf8("GET");
    auto http = make(delegate, 2);
    http->start(false);
    ASSERT_TRUE(waitUntil([&] { return http->commPhase() == YbCommHttp::PhaseReceiving; }));
    // Two idle seconds after the last data; the first ticks only take note of the phase and the data.
    for (int ticks = 0; ticks < 6 && !http->commTimeout(); ++ticks)
        tick();
    ASSERT_TRUE(waitUntil([&] { return delegate->count(utf8("fail")) == 1; }, 5s));
    EXPECT_TRUE(http->commTimeout());
    EXPECT_EQ(http->timeoutPhase(), YbCommHttp::PhaseReceiving);
    EXPECT_EQ(http->errorOfConnectionFail()->code, -1001);
    std::weak_ptr<YbCommHttp> weak = http;
    http.reset();
    EXPECT_TRUE(released(weak));
}

TEST_F(YbCommHttpTest, ATransferThatKeepsReceivingNeverTimesOut)
{
    QList<ScriptedSocketServer::Piece> script;
    for (int i = 0; i < 8; ++i)
        script.append({400ms, QByteArray(10, char('a' + i))});
    ScriptedSocketServer trickling(80, script);
    auto delegate = std::make_shared<RecordingCommHttpDelegate>();
    delegate->url = trickling.url().toString();
    delegate->method = utf8("GET");
    auto http = make(delegate, 2); // the transfer takes longer than the time-out
    http->start(false);
    // The pieces come in real time: the watchdog's clock keeps pace with it.
    const auto ended = [&] { return !delegate->calls().filter(QRegularExpression(utf8("finish|fail"))).isEmpty(); };
    ASSERT_TRUE(testsupport::waitAdvancing([&](std::chrono::milliseconds step) { clock->advance(step); }, ended, 10s));
    EXPECT_EQ(delegate->count(utf8("finish")), 1);
    EXPECT_EQ(delegate->finishedData().size(), 80);
    EXPECT_FALSE(http->commTimeout());
}

TEST_F(YbCommHttpTest, AManualCancelTellsTheDelegateNothing)
{
    auto delegate = delegateFor(utf8("/stall"));
    auto http = make(delegate, 30);
    http->start(false);
    ASSERT_TRUE(waitUntil([&] { return server.requestCount(utf8("/stall")) == 1; }));
    ASSERT_EQ(http->commPhase(), YbCommHttp::PhaseConnecting);
    http->cancel();
    EXPECT_EQ(http->commPhase(), YbCommHttp::PhaseCancelled);
    EXPECT_FALSE(http->communicating());
    std::weak_ptr<YbCommHttp> weak = http;
    http.reset();
    EXPECT_TRUE(released(weak)); // the worker and the watchdog have let go
    EXPECT_EQ(delegate->count(utf8("fail")) + delegate->count(utf8("finish")), 0);
}

TEST_F(YbCommHttpTest, ATimeOutBeforeConnectingStopsTheWorkerWithOneFailure)
{
    auto delegate = delegateFor(utf8("/any"));
    YbAutoResetEvent gate;
    delegate->onTargetURLAsked = [&] { gate.waitEvent(); };
    auto http = make(delegate, 30);
    http->start(false);
    ASSERT_TRUE(waitUntil([&] { return delegate->count(utf8("url?")) == 1; }));
    EXPECT_EQ(http->commPhase(), YbCommHttp::PhaseStarted);
    http->timeoutCancel();
    EXPECT_EQ(delegate->count(utf8("fail")), 1); // at once
    gate.setEvent();
    std::weak_ptr<YbCommHttp> weak = http;
    http.reset();
    EXPECT_TRUE(released(weak));
    EXPECT_EQ(delegate->count(utf8("fail")), 1);
    EXPECT_EQ(server.totalRequestCount(), 0);
}

TEST_F(YbCommHttpTest, ARequestStartsOnlyOnce)
{
    auto delegate = delegateFor(utf8("/any"));
    auto http = make(delegate, 5);
    http->start(false);
    ASSERT_TRUE(waitUntil([&] { return delegate->count(utf8("finish")) == 1; }));
    StderrCapture console;
    http->start(false);
    testsupport::spinFor(200ms);
    EXPECT_TRUE(console.contains(utf8("[  ERROR  ] 试图对一个已经使用过的通信对象进行再次使用")));
    EXPECT_EQ(server.totalRequestCount(), 1);
    EXPECT_EQ(delegate->count(utf8("url?")), 1);
}

TEST_F(YbCommHttpTest, ASynchronousStartOnTheMainThreadReturnsOnceTold)
{
    auto delegate = delegateFor(utf8("/hello"), utf8("GET"));
    auto http = make(delegate, 5);
    StderrCapture console;
    http->start(true);
    EXPECT_EQ(delegate->count(utf8("finish")), 1);
    EXPECT_EQ(delegate->finishedData(), QByteArray("hi"));
    EXPECT_TRUE(console.contains(utf8("[ WARNING ] 在主线程上发起了一次同步Http通信")));
}

TEST_F(YbCommHttpTest, TheWatchdogOfAMainThreadRequestOnlyLogs)
{
    auto delegate = delegateFor(utf8("/slow"));
    auto http = make(delegate, 1);
    StderrCapture console;
    // The answer comes only after a whole second of the watchdog's clock, past the time-out,
    // while the main thread waits in start.
    std::thread clockHand([this] { answerSlowRequestAfter([this] { tick(); }); });
    http->start(true);
    clockHand.join();
    EXPECT_EQ(delegate->count(utf8("finish")), 1);
    EXPECT_FALSE(http->commTimeout());
    EXPECT_TRUE(console.contains(utf8("[  ERROR  ] 发生一次主线程上发起的Http通信超时(可能无法终止通信)")));
}

TEST_F(YbCommHttpTest, ProgressReachesTheDelegateOnlyWhenAsked)
{
    auto quiet = delegateFor(utf8("/big"), utf8("GET"));
    auto plain = make(quiet, 5);
    plain->start(true);
    EXPECT_EQ(quiet->count(utf8("response")) + quiet->count(utf8("data")), 0);

    auto told = delegateFor(utf8("/big"), utf8("GET"));
    auto http = make(told, 5);
    http->delegateReceiveDataProcess(true);
    http->start(false);
    ASSERT_TRUE(waitUntil([&] { return told->count(utf8("finish")) == 1; }));
    EXPECT_GE(told->count(utf8("response")), 1);
    EXPECT_GE(told->count(utf8("data")), 1);
    EXPECT_EQ(told->lastProgress(), (std::pair<std::int64_t, qsizetype>(5000, 5000)));
    EXPECT_TRUE(told->resultsOnMainThread());
    EXPECT_EQ(told->calls().indexOf(utf8("response")), 4); // after the four questions
}

TEST_F(YbCommHttpTest, LifecycleLinesWhenAsked)
{
    auto delegate = std::make_shared<RecordingCommHttpDelegate>();
    auto http = make(delegate, 5);
    http->logWholeLifecycle(true);
    http->commWaitTimeoutCheckOver(true);
    StderrCapture console;
    http->start(false);
    ASSERT_TRUE(waitUntil([&] { return delegate->count(utf8("fail")) == 1; }));
    tick(); // the worker waits for its watchdog, which ends at its tick
    ASSERT_TRUE(waitUntil([&] { return console.contains(utf8(": comm end")); }, 5s));
    const QString lines = console.text();
    for (const char* step : {": start:NO", ": comm start", ":to create timeoutchecker", ": (timeoutCheckThrdFunc start)",
                             ":get target url", ":not found target url", ":notify delegate comm fail",
                             ": (timeoutCheck find http already over)", ": (timeoutCheckThrdFunc end)"}) {
        EXPECT_TRUE(lines.contains(utf8(step))) << step;
    }
    // With commWaitTimeoutCheckOver the worker ends after its watchdog.
    EXPECT_LT(lines.indexOf(utf8("(timeoutCheckThrdFunc end)")), lines.indexOf(utf8(": comm end")));
}
