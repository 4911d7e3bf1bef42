#include "RestFixture.h"

#include "../LogLines.h"

#include "foundation/foundation_framework/ZqBaseService.h"
#include "foundation/network/HTTPRequestErrors.h"
#include "foundation/network/URLErrors.h"

#include "platform/NotificationCenter.h"

#include <QJsonDocument>
#include <QTcpServer>

#include <mutex>
#include <vector>

using loopback_http::HttpRequest;
using loopback_http::HttpResponder;
using loopback_http::HttpResponse;

namespace {

// Holds every request to a path until the test releases it, counting those held.
class HeldReplies {
public:
    loopback_http::HttpHandler handler()
    {
        return [this](const HttpRequest&, HttpResponder responder) {
            std::lock_guard lock(m_mutex);
            m_held.push_back(std::move(responder));
        };
    }
    size_t heldCount() const
    {
        std::lock_guard lock(m_mutex);
        return m_held.size();
    }
    void releaseOne()
    {
        std::lock_guard lock(m_mutex);
        if (m_next < m_held.size())
            m_held[m_next++].respond(HttpResponse::json(QJsonObject{{QStringLiteral("ok"), true}}));
    }
    void releaseAll()
    {
        while (true) {
            {
                std::lock_guard lock(m_mutex);
                if (m_next >= m_held.size())
                    return;
            }
            releaseOne();
        }
    }

private:
    mutable std::mutex m_mutex;
    std::vector<HttpResponder> m_held; // guarded by m_mutex
    size_t m_next = 0;                 // guarded by m_mutex
};

// A port on loopback where nothing listens.
quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort(); // closed when probe goes
}

} // namespace

class RequestLifecycle : public RestFixture {};

TEST_F(RequestLifecycle, AtMostTwoRunWhileSynchronousFormsAreNotHeldBack)
{
    HeldReplies held;
    server->route("GET", QStringLiteral("/api/slow"), held.handler());
    server->route("GET", QStringLiteral("/api/fast"), [](const HttpRequest&) { return HttpResponse::json(QJsonObject{}); });
    Outcome outcomes[3];
    for (Outcome& outcome : outcomes)
        manager->GET(QStringLiteral("slow"), {}, outcome.success(), outcome.failure());
    ASSERT_TRUE(eventually([&] { return held.heldCount() == 2; }));
    testsupport::spinFor(std::chrono::milliseconds(100));
    EXPECT_EQ(held.heldCount(), 2u);

    offMainThread([&] {
        std::optional<platform::Error> error;
        auto operation = manager->GETSynchronous(QStringLiteral("fast"), {}, &error);
        EXPECT_FALSE(error);
        EXPECT_EQ(operation->response()->statusCode, 200);
    });

    held.releaseOne();
    ASSERT_TRUE(eventually([&] { return held.heldCount() == 3; }));
    held.releaseAll();
    for (Outcome& outcome : outcomes) {
        ASSERT_TRUE(waitFor(outcome.ended()));
        EXPECT_TRUE(outcome.succeeded);
    }
}

TEST_F(RequestLifecycle, CancelledRequestsAreLoggedAndCallNoBlock)
{
    HeldReplies held;
    server->route("GET", QStringLiteral("/api/slow"), held.handler());
    testsupport::LogRecorder log;
    Outcome running;
    Outcome waiting;
    Outcome queued;
    auto first = manager->GET(QStringLiteral("slow"), {}, running.success(), running.failure());
    auto second = manager->GET(QStringLiteral("slow"), {}, waiting.success(), waiting.failure());
    auto third = manager->GET(QStringLiteral("slow"), {}, queued.success(), queued.failure());
    ASSERT_TRUE(eventually([&] { return held.heldCount() == 2; }));
    first->cancel();
    third->cancel();
    ASSERT_TRUE(eventually([&] { return first->isFinished() && third->isFinished(); }));
    held.releaseAll();
    ASSERT_TRUE(waitFor(waiting.ended()));
    testsupport::spinFor(std::chrono::milliseconds(50));
    EXPECT_FALSE(running.ended());
    EXPECT_FALSE(queued.ended());
    EXPECT_TRUE(isRequestCancelledError(first->error()));
    EXPECT_EQ(requestErrorDisplayMessage(first->error()), QString());
    int cancelledLines = 0;
    for (const QString& line : errorLines(log))
        cancelledLines += line.contains(QStringLiteral("response:not response")) && line.contains(QStringLiteral("error:code(-999)"));
    EXPECT_EQ(cancelledLines, 2);
}

TEST_F(RequestLifecycle, ReleasingAServiceCancelsItsRequestsSilently)
{
    class SquareService : public ZqBaseService {};
    HeldReplies held;
    server->route("GET", QStringLiteral("/api/slow"), held.handler());
    Outcome outcomes[2];
    std::vector<HTTPRequestOperation::Ptr> operations;
    {
        auto service = ZqBaseService::create<SquareService>();
        for (Outcome& outcome : outcomes) {
            operations.push_back(manager->GET(QStringLiteral("slow"), {}, outcome.success(), outcome.failure()));
            service->addNetRequestOperation(std::make_shared<ZqNetRequestOperation>(operations.back()));
        }
        ASSERT_TRUE(eventually([&] { return held.heldCount() == 2; }));
    }
    ASSERT_TRUE(eventually([&] { return operations[0]->isFinished() && operations[1]->isFinished(); }));
    held.releaseAll();
    testsupport::spinFor(std::chrono::milliseconds(50));
    for (Outcome& outcome : outcomes)
        EXPECT_FALSE(outcome.ended());
}

TEST_F(RequestLifecycle, APausedRequestIsSentAgainOnResume)
{
    HeldReplies held;
    server->route("GET", QStringLiteral("/api/slow"), held.handler());
    Outcome outcome;
    auto operation = manager->GET(QStringLiteral("slow"), {}, outcome.success(), outcome.failure());
    ASSERT_TRUE(eventually([&] { return held.heldCount() == 1; }));
    operation->pause();
    EXPECT_TRUE(operation->isPaused());
    held.releaseOne(); // answers a connection the client has dropped
    testsupport::spinFor(std::chrono::milliseconds(100));
    EXPECT_FALSE(outcome.ended());
    EXPECT_TRUE(operation->isExecuting());
    operation->resume();
    ASSERT_TRUE(eventually([&] { return held.heldCount() == 2; }));
    held.releaseOne();
    ASSERT_TRUE(waitFor(outcome.ended()));
    EXPECT_TRUE(outcome.succeeded);
    EXPECT_EQ(server->requestCount(QStringLiteral("/api/slow")), 2);

    // A paused request that is cancelled finishes, silently.
    Outcome dropped;
    auto second = manager->GET(QStringLiteral("slow"), {}, dropped.success(), dropped.failure());
    ASSERT_TRUE(eventually([&] { return held.heldCount() == 3; }));
    second->pause();
    second->cancel();
    ASSERT_TRUE(eventually([&] { return second->isFinished(); }));
    EXPECT_TRUE(isRequestCancelledError(second->error()));
    testsupport::spinFor(std::chrono::milliseconds(50));
    EXPECT_FALSE(dropped.ended());
}

TEST_F(RequestLifecycle, SynchronousFormsFillTheErrorAndAlwaysReturnTheOperation)
{
    server->route("GET", QStringLiteral("/api/broken"), [](const HttpRequest&) { return HttpResponse::bytes("not json", "application/json"); });
    server->route("POST", QStringLiteral("/api/ok"), [](const HttpRequest&) { return HttpResponse::json(QJsonObject{{QStringLiteral("id"), 7}}); });
    testsupport::LogRecorder log;
    offMainThread([&] {
        std::optional<platform::Error> error;
        auto broken = manager->GETSynchronous(QStringLiteral("broken"), {}, &error);
        ASSERT_TRUE(broken);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code, JSONResponseSerializer::kParseErrorCode);
        EXPECT_TRUE(manager->GETSynchronous(QStringLiteral("broken"), {}, nullptr)->isFinished());

        std::optional<platform::Error> none;
        auto ok = manager->POSTSynchronous(QStringLiteral("ok"), QVariantMap{{QStringLiteral("a"), 1}}, &none);
        EXPECT_FALSE(none);
        EXPECT_EQ(ok->responseObject().toMap().value(QStringLiteral("id")).toInt(), 7);
    });
    // Both broken replies are logged; the good one is not.
    EXPECT_EQ(errorLines(log).filter(QStringLiteral("/api/broken")).size(), 2);
    EXPECT_TRUE(errorLines(log).filter(QStringLiteral("/api/ok")).isEmpty());
}

TEST_F(RequestLifecycle, AnUnauthorisedReplyPostsItsNotificationOffTheMainThread)
{
    server->route("GET", QStringLiteral("/api/private"), [](const HttpRequest&) {
        return HttpResponse::json(QJsonObject{{QStringLiteral("msg"), QStringLiteral("login")}}, 401);
    });
    std::atomic<int> posts{0};
    std::atomic<bool> offMain{false};
    HTTPRequestOperation::Ptr posted;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        BaseHTTPRequestOperationUnauthorizedNotification, [&](const platform::Notification& note) {
            offMain = !platform::DispatchQueue::main()->isCurrent();
            posted = std::any_cast<HTTPRequestOperation::Ptr>(note.object);
            ++posts;
        });
    Outcome outcome;
    auto operation = manager->GET(QStringLiteral("private"), {}, outcome.success(), outcome.failure());
    ASSERT_TRUE(waitFor(outcome.ended()));
    ASSERT_TRUE(eventually([&] { return posts.load() == 1; }));
    testsupport::spinFor(std::chrono::milliseconds(50));
    EXPECT_EQ(posts.load(), 1);
    EXPECT_TRUE(offMain.load());
    EXPECT_EQ(posted, operation);
    EXPECT_EQ(outcome.error->code, URLErrors::BadServerResponse);
}

TEST_F(RequestLifecycle, AnUntrustedCertificateIsRefused)
{
    auto stranger = loopback_http::TestCertificateAuthority::create();
    loopback_http::LoopbackHttpServer::Options options;
    options.tls = stranger.serverConfiguration();
    loopback_http::LoopbackHttpServer untrusted(options);
    ASSERT_TRUE(untrusted.listen());
    untrusted.route("GET", QStringLiteral("/api/x"), [](const HttpRequest&) { return HttpResponse::json(QJsonObject{}); });
    BaseHTTPRequestOperationManager other(untrusted.url(QStringLiteral("/api/")));
    Outcome outcome;
    other.GET(QStringLiteral("x"), {}, outcome.success(), outcome.failure());
    ASSERT_TRUE(waitFor(outcome.ended()));
    ASSERT_TRUE(outcome.failed);
    EXPECT_EQ(outcome.error->domain, URLErrors::kDomain);
    EXPECT_EQ(outcome.error->code, URLErrors::ServerCertificateUntrusted);
    EXPECT_EQ(untrusted.totalRequestCount(), 0);
}

TEST_F(RequestLifecycle, AFailedReplyIsNamedAtErrorLevelAndDumpedWholeOnlyAtDebugLevel)
{
    server->route("POST", QStringLiteral("/api/login"), [](const HttpRequest&) {
        return HttpResponse::json(QJsonObject{{QStringLiteral("error"), QStringLiteral("x")}}, 500)
            .addHeader("Set-Cookie", "PHPSESSID=s3cr3t");
    });
    testsupport::LogRecorder log;
    Outcome outcome;
    manager->POST(QStringLiteral("login"), QVariantMap{{QStringLiteral("account"), QStringLiteral("2019001")}, {QStringLiteral("password"), QStringLiteral("hunter2")}},
                  [](const HTTPHeaderFields& fields) {
                      HTTPHeaderFields sent = fields;
                      sent.insert(QStringLiteral("Cookie"), QStringLiteral("KIVSID=abc; PHPSESSID=def"));
                      sent.insert(QStringLiteral("WEIBO-API-SECRET"), QStringLiteral("topsecret"));
                      return sent;
                  },
                  outcome.success(), outcome.failure());
    ASSERT_TRUE(waitFor(outcome.ended()));
    const QString url = server->url(QStringLiteral("/api/login")).toString();
    const QStringList errors = errorLines(log).filter(QStringLiteral("/api/login"));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("POST '") + url + QStringLiteral("' failed: StatusCode(500) error:code(")))
        << errors[0].toStdString();
    for (const char* whole : {"string(", "header(", "\"error\":\"x\"", "2019001"})
        EXPECT_FALSE(errors[0].contains(QString::fromLatin1(whole))) << whole << "\n" << errors[0].toStdString();

    // The whole exchange, in its one-line shape with the secrets masked, at debug level.
    const QStringList lines = linesAt(log, platform::log::Level::Debug).filter(QStringLiteral("/api/login"));
    ASSERT_EQ(lines.size(), 1);
    const QString& line = lines[0];
    EXPECT_TRUE(line.startsWith(QStringLiteral("\nPOST '") + url + QStringLiteral("': {"))) << line.toStdString();
    EXPECT_TRUE(line.contains(QStringLiteral(" \n response:StatusCode(500) header({"))) << line.toStdString();
    EXPECT_TRUE(line.contains(QStringLiteral("string({\"error\":\"x\"})\n"))) << line.toStdString();
    EXPECT_FALSE(line.contains(QStringLiteral("error:code(")));
    for (const char* secret : {"hunter2", "abc", "def", "topsecret", "s3cr3t"})
        EXPECT_FALSE(line.contains(QString::fromLatin1(secret))) << secret << "\n" << line.toStdString();
    EXPECT_TRUE(line.contains(QStringLiteral("2019001")));
}

TEST_F(RequestLifecycle, ARequestWithoutAResponseLogsTheSecondFormat)
{
    testsupport::LogRecorder log;
    BaseHTTPRequestOperationManager nowhere(QUrl(QStringLiteral("https://127.0.0.1:%1/").arg(closedPort())));
    Outcome outcome;
    nowhere.GET(QStringLiteral("x"), {}, outcome.success(), outcome.failure());
    ASSERT_TRUE(waitFor(outcome.ended()));
    ASSERT_TRUE(outcome.failed);
    EXPECT_EQ(outcome.error->code, URLErrors::CannotConnectToHost);
    const QStringList lines = errorLines(log);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains(QStringLiteral(" \nresponse:not response\nerror:code(-1004) Reason(Could not connect to the server.)\n")))
        << lines[0].toStdString();
}
