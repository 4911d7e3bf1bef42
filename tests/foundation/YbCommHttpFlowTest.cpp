#include "RecordingCommHttpDelegate.h"
#include "StderrCapture.h"
#include "TestText.h"
#include "WatchdogTicks.h"

#include "foundation/common_framework/http/CmObjSmallFileDownload.h"
#include "foundation/common_framework/http/YbNoDelegateSyncCommHttp.h"
#include "foundation/common_framework/http/YbNoDlgtSyncCommHttpFlow.h"

#include "loopback_http/LoopbackHttpServer.h"

#include "platform/DispatchQueue.h"
#include "platform/VirtualClock.h"

#include "testsupport/Wait.h"

#include <gtest/gtest.h>

#include <atomic>

using namespace std::chrono_literals;
using loopback_http::HttpRequest;
using loopback_http::HttpResponse;
using testsupport::waitUntil;

namespace {

// What the hooks of the test requests saw, in order ("finish <body>" or "fail"), and whether
// each ran on the main thread.
struct HookLog {
    std::mutex mutex;
    QStringList entries;
    bool allOnMain = true;

    void add(const QString& entry)
    {
        std::lock_guard lock(mutex);
        entries << entry;
        allOnMain = allOnMain && platform::DispatchQueue::main()->isCurrent();
    }
    QStringList all()
    {
        std::lock_guard lock(mutex);
        return entries;
    }
};

// A synchronous request of a feature: a GET of one address.
class GetRequest : public YbNoDelegateSyncCommHttp {
public:
    GetRequest(std::weak_ptr<YbNoDlgtSyncCommHttpFlow> flow, QUrl url, HookLog& log)
        : YbNoDelegateSyncCommHttp(std::move(flow), 5)
        , m_url(std::move(url))
        , m_log(log)
    {
    }

    QString targetURLOfCommHttp(YbCommHttp&) override { return m_url.toString(); }
    QString methodOfCommHttp(YbCommHttp&) override { return QStringLiteral("GET"); }

protected:
    void noDelegateSyncCommHttpDidCommWithResponeHeader(YbNoDelegateSyncCommHttp&, const std::optional<YbHttpURLResponse>&,
                                                        const QByteArray& data) override
    {
        m_log.add(utf8("finish ") + QString::fromUtf8(data));
    }
    void noDelegateSyncCommHttpDidFailToComm(YbNoDelegateSyncCommHttp&) override { m_log.add(utf8("fail")); }

private:
    QUrl m_url;
    HookLog& m_log;
};

class FunctionRoute : public YbNoDlgtSyncCommHttpFlowDelegate {
public:
    explicit FunctionRoute(std::function<void(YbNoDlgtSyncCommHttpFlow&)> work) : m_work(std::move(work)) {}
    void flowExecuteForCommHttpFlow(YbNoDlgtSyncCommHttpFlow& flow) override
    {
        m_work(flow);
        done = true;
    }
    std::atomic<bool> done{false};

private:
    std::function<void(YbNoDlgtSyncCommHttpFlow&)> m_work;
};

// The requests' watchdogs tick on the shared clock: here a virtual one, moved a whole tick at a time.
class YbCommHttpFlowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::Clock::setShared(clock);
        ASSERT_TRUE(server.listen());
        server.route("GET", utf8("/a"), [](const HttpRequest&) { return HttpResponse::text(utf8("A")); });
        server.route("GET", utf8("/b"), [](const HttpRequest&) { return HttpResponse::text(utf8("B")); });
        server.route("", utf8("/echo"), [](const HttpRequest& request) {
            return HttpResponse::text(QString::fromUtf8(request.method() + ' ' + request.header("X-Token") + ' '
                                                         + request.body()));
        });
        server.route("GET", utf8("/stall"), [](const HttpRequest&) {
            return HttpResponse::text(utf8("late")).setDelay(30s, HttpResponse::DelayClock::RealTime);
        });
    }

    // Every request of a test must have let go of its threads by the end of the test.
    void TearDown() override
    {
        {
            std::lock_guard lock(m_requestsMutex);
            for (const auto& weak : m_requests)
                EXPECT_TRUE(goneAfterTicks([&] { return weak.expired(); }));
        }
        platform::Clock::setShared(nullptr);
    }

    bool goneAfterTicks(const std::function<bool()>& gone) { return foundationtest::holdsWithinWatchdogTicks(*clock, gone); }

    template<typename T>
    std::shared_ptr<T> track(std::shared_ptr<T> request)
    {
        std::lock_guard lock(m_requestsMutex);
        m_requests.push_back(request);
        return request;
    }

    std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>();
    loopback_http::LoopbackHttpServer server;
    HookLog log;

private:
    std::mutex m_requestsMutex;
    std::vector<std::weak_ptr<YbCommHttp>> m_requests;
};

} // namespace

TEST_F(YbCommHttpFlowTest, AFlowRunsItsRequestsOneAfterAnother)
{
    std::vector<bool> started;
    auto route = std::make_shared<FunctionRoute>([&](YbNoDlgtSyncCommHttpFlow& flow) {
        const auto self = flow.shared_from_this();
        for (const char* path : {"/a", "/b"}) {
            auto request = track(std::make_shared<GetRequest>(self, server.url(utf8(path)), log));
            started.push_back(request->start()); // returns once its hook has run
            started.push_back(log.all().size() == static_cast<qsizetype>(started.size() / 2 + 1));
        }
    });
    auto flow = YbNoDlgtSyncCommHttpFlow::create(route, false);
    std::weak_ptr<YbNoDlgtSyncCommHttpFlow> weakFlow = flow;
    flow->startFlowExecute();
    flow.reset(); // the flow's thread holds it while the work runs
    ASSERT_TRUE(waitUntil([&] { return route->done.load(); }));
    EXPECT_EQ(started, std::vector<bool>({true, true, true, true}));
    EXPECT_EQ(log.all(), QStringList({utf8("finish A"), utf8("finish B")}));
    EXPECT_TRUE(log.allOnMain);
    // The requests hold the flow until their watchdogs let go of them.
    EXPECT_TRUE(goneAfterTicks([&] { return weakFlow.expired(); }));
}

TEST_F(YbCommHttpFlowTest, StopCancelsTheRunningRequestAndRefusesLaterOnes)
{
    std::atomic<int> firstStart{-1};
    std::atomic<int> secondStart{-1};
    std::atomic<bool> requestSawStop{false};
    auto route = std::make_shared<FunctionRoute>([&](YbNoDlgtSyncCommHttpFlow& flow) {
        const auto self = flow.shared_from_this();
        auto stalled = track(std::make_shared<GetRequest>(self, server.url(utf8("/stall")), log));
        firstStart = stalled->start();
        requestSawStop = stalled->isStopSet();
        auto later = track(std::make_shared<GetRequest>(self, server.url(utf8("/a")), log));
        secondStart = later->start();
    });
    auto flow = YbNoDlgtSyncCommHttpFlow::create(route, false);
    StderrCapture console;
    flow->startFlowExecute();
    ASSERT_TRUE(waitUntil([&] { return server.requestCount(utf8("/stall")) == 1; }));
    flow->stop();
    EXPECT_TRUE(flow->isStopSet());
    ASSERT_TRUE(waitUntil([&] { return route->done.load(); }));
    EXPECT_EQ(firstStart.load(), 1) << "a cancelled request still ran to its end";
    EXPECT_EQ(secondStart.load(), 0);
    EXPECT_TRUE(requestSawStop.load());
    EXPECT_TRUE(log.all().isEmpty()) << "a manual cancel reports nothing";
    EXPECT_EQ(server.requestCount(utf8("/a")), 0);
    EXPECT_TRUE(console.contains(utf8("[  ERROR  ] 对一个已经标记stop的CommHttpFlow对象执行了一次通信对象设置")));
}

TEST_F(YbCommHttpFlowTest, ASecondStopOnlyWarns)
{
    auto flow = YbNoDlgtSyncCommHttpFlow::create({}, true);
    StderrCapture console;
    flow->stop();
    EXPECT_FALSE(console.contains(utf8("多余的stop")));
    flow->stop();
    EXPECT_EQ(console.text().count(utf8("[ WARNING ] 对一个CommHttpFlow对象执行了一次多余的stop")), 1);
}

TEST_F(YbCommHttpFlowTest, AFlowWithoutARouteEndsAtOnce)
{
    auto flow = YbNoDlgtSyncCommHttpFlow::create({}, false);
    std::weak_ptr<YbNoDlgtSyncCommHttpFlow> weak = flow;
    flow->startFlowExecute();
    flow.reset();
    EXPECT_TRUE(waitUntil([&] { return weak.expired(); }));
}

TEST_F(YbCommHttpFlowTest, RegistrationRules)
{
    auto flow = YbNoDlgtSyncCommHttpFlow::create({}, true);
    auto first = track(std::make_shared<GetRequest>(flow, server.url(utf8("/a")), log));
    auto second = track(std::make_shared<GetRequest>(flow, server.url(utf8("/b")), log));
    StderrCapture console;
    EXPECT_TRUE(flow->setCurCommHttp(first));
    EXPECT_FALSE(flow->setCurCommHttp(second));
    EXPECT_TRUE(console.contains(utf8("[  ERROR  ] 对一个CommHttpFlow对象设置通信对象(旧通信还存在)")));
    flow->removeCurCommHttp(second.get());
    EXPECT_TRUE(console.contains(utf8("[  ERROR  ] 从通信流中移出当前通信时参数错误")));
    EXPECT_TRUE(flow->setCurCommHttp(nullptr)); // clearing always works while not stopped
    EXPECT_TRUE(flow->setCurCommHttp(second));
    flow->removeCurCommHttp(second.get());
    EXPECT_TRUE(flow->setCurCommHttp(first));
}

TEST_F(YbCommHttpFlowTest, ASynchronousRequestIgnoresAnAsynchronousStart)
{
    auto request = track(std::make_shared<GetRequest>(std::weak_ptr<YbNoDlgtSyncCommHttpFlow>(), server.url(utf8("/b")), log));
    request->start(false);
    EXPECT_EQ(log.all(), QStringList({utf8("finish B")})); // already done when start returned
    EXPECT_FALSE(request->isStopSet());

    auto failing = track(std::make_shared<GetRequest>(std::weak_ptr<YbNoDlgtSyncCommHttpFlow>(), QUrl(), log));
    EXPECT_TRUE(failing->start());
    EXPECT_EQ(log.all().last(), utf8("fail"));
}

namespace {

// A source delegate that also notes the save path of the download that reports.
class SaveDelegate : public RecordingCommHttpDelegate {
public:
    void commHttpDidCommWithResponeHeader(YbCommHttp& http, const std::optional<YbHttpURLResponse>& response,
                                          const QByteArray& responseData) override
    {
        if (auto* download = dynamic_cast<CmObjSmallFileDownload*>(&http))
            savePath = download->downSavePath();
        RecordingCommHttpDelegate::commHttpDidCommWithResponeHeader(http, response, responseData);
    }
    QString savePath;
};

} // namespace

TEST_F(YbCommHttpFlowTest, ASmallDownloadNotifiedOnlyAtItsEndAsksTheSourceNothing)
{
    auto source = std::make_shared<SaveDelegate>();
    source->headerFields = {{utf8("X-Token"), utf8("secret-token")}};
    source->body = "ignored";
    auto download = track(CmObjSmallFileDownload::create(source, 5, server.url(utf8("/echo")).toString(), utf8("/tmp/x.bin"), true));
    download->start(false);
    ASSERT_TRUE(waitUntil([&] { return source->count(utf8("finish")) == 1; }));
    EXPECT_EQ(source->calls(), QStringList({utf8("finish")}));
    EXPECT_EQ(source->finishedData(), QByteArray("GET  "));
    EXPECT_EQ(source->savePath, utf8("/tmp/x.bin"));
    EXPECT_TRUE(source->resultsOnMainThread());
}

TEST_F(YbCommHttpFlowTest, ASmallDownloadPassesTheSourcesFieldsAndProgressWhenAsked)
{
    auto source = std::make_shared<SaveDelegate>();
    source->headerFields = {{utf8("X-Token"), utf8("t")}};
    auto download = track(CmObjSmallFileDownload::create(source, 5, QString(), QString(), false));
    download->setDownDestURL(server.url(utf8("/echo")).toString());
    download->setDownSavePath(utf8("/tmp/y.bin"));
    download->alsoDelegateReceiveDataProcess(true);
    download->start(true);
    EXPECT_EQ(source->finishedData(), QByteArray("GET t "));
    EXPECT_EQ(source->savePath, utf8("/tmp/y.bin"));
    EXPECT_EQ(source->count(utf8("headers?")), 1);
    EXPECT_GE(source->count(utf8("response")), 1);
    EXPECT_GE(source->count(utf8("data")), 1);

    auto quiet = std::make_shared<SaveDelegate>();
    auto silent = track(CmObjSmallFileDownload::create(quiet, 5, server.url(utf8("/a")).toString(), QString(), false));
    silent->start(true);
    EXPECT_EQ(quiet->count(utf8("response")) + quiet->count(utf8("data")), 0);
    EXPECT_EQ(quiet->count(utf8("finish")), 1);
}
