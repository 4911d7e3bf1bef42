#include "foundation_sdk/network/ZEBHTTPRequestErrorLog.h"
#include "foundation_sdk/network/ZEBHttpRequestOperationManager.h"

#include "foundation/network/HTTPRequestErrors.h"
#include "foundation/network/URLErrors.h"

#include "platform/NotificationCenter.h"

#include "support/IsolatedLogTest.h"
#include "support/LoopbackForumServer.h"
#include "support/OffMainThread.h"
#include "testsupport/Wait.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <atomic>
#include <future>

namespace {

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;
using Manager = ZEBHttpRequestOperationManager;
using testsupport::spinFor;
using namespace std::chrono_literals;

HttpResponse postsReply()
{
    return HttpResponse::json(QJsonObject{{QStringLiteral("posts"), QJsonArray{1, 2, 3}}});
}

class ZEBHttpRequestOperationManagerTest : public sdktest::IsolatedLogTest {
protected:
    void SetUp() override
    {
        IsolatedLogTest::SetUp();
        recorder = startRecording();
        forum.server().route("GET", QStringLiteral("/api/ok"), [](const HttpRequest&) { return postsReply(); });
        forum.server().route("", QStringLiteral("/api/echo"), [](const HttpRequest& request) {
            return HttpResponse::json(QJsonObject{{QStringLiteral("method"), QString::fromLatin1(request.method())},
                                                  {QStringLiteral("body"), QString::fromUtf8(request.body())}});
        });
        forum.server().route("", QStringLiteral("/api/broken"), [](const HttpRequest&) {
            return HttpResponse::json(QJsonObject{{QStringLiteral("error"), QStringLiteral("down")}}, 500);
        });
    }

    // The calls of each caller's blocks, in the order they came.
    struct Calls {
        std::vector<std::string> log;
        std::vector<QVariant> objects;
        std::vector<platform::Error> errors;
    };

    Manager::SuccessBlock success(Calls& calls, std::string name)
    {
        return [&calls, name](const Manager::OperationPtr&, const QVariant& object) {
            EXPECT_TRUE(platform::DispatchQueue::main()->isCurrent());
            calls.log.push_back(name + " ok");
            calls.objects.push_back(object);
        };
    }
    Manager::FailureBlock failure(Calls& calls, std::string name)
    {
        return [&calls, name](const Manager::OperationPtr&, const platform::Error& error) {
            EXPECT_TRUE(platform::DispatchQueue::main()->isCurrent());
            calls.log.push_back(name + " failed");
            calls.errors.push_back(error);
        };
    }

    std::vector<QString> loggedLines() const
    {
        std::vector<QString> lines;
        for (const auto& record : recorder->records())
            lines.push_back(record.message);
        return lines;
    }

    std::shared_ptr<sdktest::RecordingSink> recorder;
    sdktest::LoopbackForumServer forum;
    std::unique_ptr<Manager> manager = std::make_unique<Manager>(forum.baseUrl());
};

TEST_F(ZEBHttpRequestOperationManagerTest, DuplicateGETsMakeOneRequestAndCallEveryCallerInOrder)
{
    forum.holdAnswers(QStringLiteral("/api/posts"));
    Calls calls;
    const QVariantMap page{{QStringLiteral("page"), 1}};
    const auto first = manager->GET(QStringLiteral("posts"), page, success(calls, "first"), failure(calls, "first"));
    const auto second = manager->GET(QStringLiteral("posts"), page, success(calls, "second"), failure(calls, "second"));
    const auto third = manager->GET(QStringLiteral("posts"), page, success(calls, "third"), nullptr);
    EXPECT_EQ(second, first);
    EXPECT_EQ(third, first);

    ASSERT_TRUE(sdktest::eventually([&] { return forum.heldCount() == 1; }));
    spinFor(50ms);
    EXPECT_EQ(forum.heldCount(), 1);
    EXPECT_EQ(manager->unansweredRequestCount(), 1u);
    ASSERT_TRUE(forum.release(postsReply()));
    ASSERT_TRUE(sdktest::eventually([&] { return calls.log.size() == 3; }));
    EXPECT_EQ(manager->unansweredRequestCount(), 0u);
    EXPECT_EQ(calls.log, (std::vector<std::string>{"first ok", "second ok", "third ok"}));
    EXPECT_EQ(calls.objects[0].toMap().value(QStringLiteral("posts")).toList().size(), 3);
    EXPECT_EQ(calls.objects[1], calls.objects[0]);
    EXPECT_EQ(calls.objects[2], calls.objects[0]);
    EXPECT_EQ(forum.server().requestCount(QStringLiteral("/api/posts")), 1);

    // Once answered, the same request is sent anew.
    const auto again = manager->GET(QStringLiteral("posts"), page, success(calls, "again"), nullptr);
    EXPECT_NE(again, first);
    ASSERT_TRUE(sdktest::eventually([&] { return forum.heldCount() == 1; }));
    forum.release(postsReply());
    ASSERT_TRUE(sdktest::eventually([&] { return calls.log.size() == 4; }));
    EXPECT_EQ(forum.server().requestCount(QStringLiteral("/api/posts")), 2);
}

// A request rides on a running one only when it is the same request: same method, URL,
// header fields, body and reply parsing. Writes never ride on anything.
TEST_F(ZEBHttpRequestOperationManagerTest, DifferentRequestsAndWritesAreNeverJoined)
{
    forum.holdAnswers(QStringLiteral("/api/posts"));
    Calls calls;
    const QVariantMap page{{QStringLiteral("page"), 1}};
    const auto running = manager->GET(QStringLiteral("posts"), page, success(calls, "get"), nullptr);
    ASSERT_TRUE(sdktest::eventually([&] { return forum.heldCount() == 1; }));

    struct Case {
        const char* name;
        std::function<Manager::OperationPtr()> issue;
        QByteArray method;
    };
    const Manager::HeaderBlock otherHeader = [](const HTTPHeaderFields& fields) {
        HTTPHeaderFields changed = fields;
        changed.insert(QStringLiteral("X-Page-Size"), QStringLiteral("20"));
        return changed;
    };
    const QVariantMap comment{{QStringLiteral("text"), QStringLiteral("same")}};
    const Case cases[] = {
        {"a POST to the same URL", [&] { return manager->POST(QStringLiteral("posts?page=1"), QVariant(), success(calls, "post"), nullptr); }, "POST"},
        {"a GET with other parameters", [&] { return manager->GET(QStringLiteral("posts"), QVariantMap{{QStringLiteral("page"), 2}}, success(calls, "page 2"), nullptr); }, "GET"},
        {"a GET with another header", [&] { return manager->GET(QStringLiteral("posts"), page, otherHeader, success(calls, "header"), nullptr); }, "GET"},
        {"a DOWNLOAD of the same URL", [&] { return manager->DOWNLOAD(QStringLiteral("posts"), page, nullptr, success(calls, "download"), nullptr); }, "GET"},
        {"a POST with a body", [&] { return manager->POST(QStringLiteral("posts"), comment, success(calls, "post 1"), nullptr); }, "POST"},
    };
    // Each goes out while the first GET still runs (on the manager's second place) and is
    // answered before the next.
    std::size_t answered = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto operation = c.issue();
        EXPECT_NE(operation, running);
        ASSERT_TRUE(sdktest::eventually([&] { return forum.heldCount() == 2; }));
        EXPECT_EQ(forum.server().requests().constLast().method(), c.method);
        ASSERT_TRUE(forum.releaseNewest(postsReply()));
        ++answered;
        ASSERT_TRUE(sdktest::eventually([&] { return calls.log.size() == answered; }));
    }

    // Two POSTs with the same body are two writes: both are sent, each with its body.
    const auto firstPost = manager->POST(QStringLiteral("echo"), comment, success(calls, "echo 1"), nullptr);
    const auto secondPost = manager->POST(QStringLiteral("echo"), comment, success(calls, "echo 2"), nullptr);
    EXPECT_NE(firstPost, secondPost);
    forum.release(postsReply());
    ASSERT_TRUE(sdktest::eventually([&] { return calls.log.size() == answered + 3; }));
    EXPECT_EQ(forum.server().requestCount(QStringLiteral("/api/echo")), 2);
    EXPECT_EQ(forum.server().requestCount(QStringLiteral("/api/posts")), 6);
}

// A PUT or a DELETE rides on a running one only with the same body: the same address with
// another body is another write, and goes out with its own body.
TEST_F(ZEBHttpRequestOperationManagerTest, JoinableRequestsThatDifferInTheirBodyAloneAreEachSent)
{
    forum.holdAnswers(QStringLiteral("/api/posts"));
    using Issue = std::function<Manager::OperationPtr(const QString& text, Manager::SuccessBlock success)>;
    // The verbs put a DELETE's parameters into its URL; a request built by hand carries a body.
    const auto deleteWithBody = [&](const QString& text, Manager::SuccessBlock success) {
        HTTPRequest request;
        request.method = QStringLiteral("DELETE");
        request.url = forum.baseUrl().resolved(QUrl(QStringLiteral("posts")));
        request.headerFields.insert(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
        request.body = QJsonDocument(QJsonObject{{QStringLiteral("text"), text}}).toJson(QJsonDocument::Compact);
        const auto operation =
            manager->HTTPRequestOperationWithRequest(request, manager->responseSerializer(), std::move(success), nullptr);
        manager->addOperation(operation);
        return operation;
    };
    struct Case {
        const char* name;
        Issue issue;
        QByteArray method;
    };
    const Case cases[] = {
        {"two PUTs", [&](const QString& text, Manager::SuccessBlock success) {
             return manager->PUT(QStringLiteral("posts"), QVariantMap{{QStringLiteral("text"), text}}, std::move(success), nullptr);
         }, "PUT"},
        {"two DELETEs", deleteWithBody, "DELETE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Calls calls;
        const qsizetype sentBefore = forum.server().requests().size();
        // Bodies of one length, so that nothing but the bytes tells them apart.
        const auto first = c.issue(QStringLiteral("one"), success(calls, "one"));
        const auto second = c.issue(QStringLiteral("two"), success(calls, "two"));
        ASSERT_NE(second.get(), first.get()) << "the second write joined the first";
        ASSERT_TRUE(sdktest::eventually([&] { return forum.heldCount() == 2; }));
        const QList<HttpRequest> sent = forum.server().requests().mid(sentBefore);
        ASSERT_EQ(sent.size(), 2);
        QStringList bodies;
        for (const HttpRequest& request : sent) {
            EXPECT_EQ(request.method(), c.method);
            bodies << QString::fromUtf8(request.body());
        }
        bodies.sort();
        EXPECT_TRUE(bodies.at(0).contains(u"one") && bodies.at(1).contains(u"two")) << bodies.join(u' ').toStdString();
        ASSERT_TRUE(forum.release(postsReply()));
        ASSERT_TRUE(forum.release(postsReply()));
        ASSERT_TRUE(sdktest::eventually([&] { return calls.log.size() == 2; }));
        EXPECT_EQ(manager->unansweredRequestCount(), 0u);
    }
}

TEST_F(ZEBHttpRequestOperationManagerTest, ARequestWithoutBlocksIsAlwaysSent)
{
    forum.holdAnswers(QStringLiteral("/api/posts"));
    Calls calls;
    const auto running = manager->GET(QStringLiteral("posts"), QVariant(), success(calls, "get"), nullptr);
    const auto blockless = manager->GET(QStringLiteral("posts"), QVariant(), nullptr, nullptr);
    EXPECT_NE(blockless, running);
    ASSERT_TRUE(sdktest::eventually([&] { return forum.heldCount() == 2; }));
    forum.release(postsReply());
    forum.release(postsReply());
    ASSERT_TRUE(sdktest::eventually([&] { return calls.log.size() == 1; }));
}

TEST_F(ZEBHttpRequestOperationManagerTest, CancelledRequestCallsNoBlockAndLeavesTheTable)
{
    forum.holdAnswers(QStringLiteral("/api/posts"));
    Calls calls;
    const auto running = manager->GET(QStringLiteral("posts"), QVariant(), success(calls, "first"), failure(calls, "first"));
    manager->GET(QStringLiteral("posts"), QVariant(), success(calls, "joined"), failure(calls, "joined"));
    ASSERT_TRUE(sdktest::eventually([&] { return forum.heldCount() == 1; }));
    running->cancel();
    ASSERT_TRUE(sdktest::eventually([&] { return running->isFinished(); }));
    spinFor(100ms);
    EXPECT_TRUE(calls.log.empty());
    EXPECT_TRUE(zeb_isRequestCancelledError(running->error()));
    EXPECT_EQ(manager->unansweredRequestCount(), 0u);

    const auto next = manager->GET(QStringLiteral("posts"), QVariant(), success(calls, "next"), nullptr);
    EXPECT_NE(next, running);
    ASSERT_TRUE(sdktest::eventually([&] { return forum.heldCount() == 2; }));
    forum.release(postsReply()); // the cancelled one's connection is gone; the answer is dropped
    forum.release(postsReply());
    ASSERT_TRUE(sdktest::eventually([&] { return calls.log.size() == 1; }));
    EXPECT_EQ(calls.log.front(), "next ok");
}

TEST_F(ZEBHttpRequestOperationManagerTest, DestroyingTheManagerCancelsItsRequests)
{
    forum.holdAnswers(QStringLiteral("/api/posts"));
    Calls calls;
    const auto running = manager->GET(QStringLiteral("posts"), QVariant(), success(calls, "get"), failure(calls, "get"));
    ASSERT_TRUE(sdktest::eventually([&] { return forum.heldCount() == 1; }));
    manager.reset();
    ASSERT_TRUE(sdktest::eventually([&] { return running->isFinished(); }));
    spinFor(100ms);
    EXPECT_TRUE(calls.log.empty());
}

TEST_F(ZEBHttpRequestOperationManagerTest, FailureIsLoggedOnceBeforeEveryJoinedFailureBlock)
{
    forum.holdAnswers(QStringLiteral("/api/posts"));
    Calls calls;
    std::vector<size_t> linesSeenByBlocks;
    const auto failed = [&](const Manager::OperationPtr&, const platform::Error& error) {
        linesSeenByBlocks.push_back(recorder->records().size());
        calls.errors.push_back(error);
    };
    manager->GET(QStringLiteral("posts"), QVariant(), nullptr, failed);
    manager->GET(QStringLiteral("posts"), QVariant(), nullptr, failed);
    ASSERT_TRUE(sdktest::eventually([&] { return forum.heldCount() == 1; }));
    forum.release(HttpResponse::json(QJsonObject{{QStringLiteral("error"), QStringLiteral("down")}}, 500));
    ASSERT_TRUE(sdktest::eventually([&] { return calls.errors.size() == 2; }));
    EXPECT_EQ(linesSeenByBlocks, (std::vector<size_t>{1, 1}));
    EXPECT_EQ(calls.errors[0].code, URLErrors::BadServerResponse);
    const QString line = loggedLines().front();
    EXPECT_TRUE(line.startsWith(QStringLiteral("\nGET '") + forum.baseUrl().toString() + QStringLiteral("posts': {")))
        << line.toStdString();
    EXPECT_TRUE(line.contains(QStringLiteral(" \n response:StatusCode(500) header({"))) << line.toStdString();
    EXPECT_TRUE(line.endsWith(QStringLiteral("string({\"error\":\"down\"})\n"))) << line.toStdString();
}

// Cookies, the forum's identity headers and API secrets never reach the log.
TEST_F(ZEBHttpRequestOperationManagerTest, FailureLogShowsSecretsAsStars)
{
    const Manager::HeaderBlock identity = [](const HTTPHeaderFields& fields) {
        HTTPHeaderFields all = fields;
        all.insert(QStringLiteral("Cookie"), QStringLiteral("PHPSESSID=cookie-secret"));
        all.insert(QStringLiteral("SID"), QStringLiteral("session-secret"));
        all.insert(QStringLiteral("APIKEY"), QStringLiteral("apikey-secret"));
        all.insert(QStringLiteral("WEIBO-API-SECRET"), QStringLiteral("weibo-secret"));
        all.insert(QStringLiteral("TAGID"), QStringLiteral("7"));
        return all;
    };
    const auto error = sdktest::offMainThread([&] {
        std::optional<platform::Error> failure;
        manager->POSTSynchronous(QStringLiteral("broken"),
                                 QVariantMap{{QStringLiteral("password"), QStringLiteral("pw-secret")}}, identity, &failure);
        return failure;
    });
    ASSERT_TRUE(error);
    const std::vector<QString> lines = loggedLines();
    ASSERT_EQ(lines.size(), 1u);
    for (const char* secret : {"cookie-secret", "session-secret", "apikey-secret", "weibo-secret", "pw-secret"})
        EXPECT_FALSE(lines[0].contains(QString::fromLatin1(secret))) << secret << " in " << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("\"SID\": \"***\""))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("\"TAGID\": \"7\""))) << lines[0].toStdString();
}

TEST_F(ZEBHttpRequestOperationManagerTest, UnauthorizedReplyIsPostedOffTheMainThread)
{
    forum.server().route("GET", QStringLiteral("/api/private"), [](const HttpRequest&) { return HttpResponse(401); });
    std::promise<std::pair<bool, QVariantMap>> posted;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        BaseHTTPRequestOperationUnauthorizedNotification, [&](const platform::Notification& note) {
            posted.set_value(std::make_pair(platform::DispatchQueue::main()->isCurrent(), note.userInfo));
        });
    Calls calls;
    manager->GET(QStringLiteral("private"), QVariant(), success(calls, "private"), failure(calls, "private"));
    auto result = posted.get_future();
    ASSERT_TRUE(sdktest::eventually([&] { return result.wait_for(0s) == std::future_status::ready; }));
    const auto [onMain, userInfo] = result.get();
    EXPECT_FALSE(onMain);
    EXPECT_EQ(userInfo.value(URLErrors::kFailingURLStringKey).toString(), forum.baseUrl().toString() + QStringLiteral("private"));
    ASSERT_TRUE(sdktest::eventually([&] { return calls.log.size() == 1; }));
    EXPECT_EQ(calls.log.front(), "private failed");
}

TEST_F(ZEBHttpRequestOperationManagerTest, SynchronousRequestsNeverJoin)
{
    forum.holdAnswers(QStringLiteral("/api/posts"));
    Calls calls;
    manager->GET(QStringLiteral("posts"), QVariant(), success(calls, "async"), nullptr);
    ASSERT_TRUE(sdktest::eventually([&] { return forum.heldCount() == 1; }));

    // From worker threads, while the asynchronous one runs: each is sent.
    auto one = std::async(std::launch::async, [&] {
        std::optional<platform::Error> error;
        return std::make_pair(manager->GETSynchronous(QStringLiteral("posts"), QVariant(), &error), error);
    });
    auto two = std::async(std::launch::async, [&] {
        std::optional<platform::Error> error;
        return std::make_pair(manager->GETSynchronous(QStringLiteral("posts"), QVariant(), &error), error);
    });
    ASSERT_TRUE(sdktest::eventually([&] { return forum.heldCount() == 3; }));
    for (int i = 0; i < 3; ++i)
        forum.release(postsReply());
    const auto [firstOperation, firstError] = one.get();
    const auto [secondOperation, secondError] = two.get();
    EXPECT_FALSE(firstError);
    EXPECT_FALSE(secondError);
    EXPECT_NE(firstOperation, secondOperation);
    EXPECT_EQ(firstOperation->response()->statusCode, 200);
    EXPECT_EQ(firstOperation->responseObject().toMap().value(QStringLiteral("posts")).toList().size(), 3);
    ASSERT_TRUE(sdktest::eventually([&] { return calls.log.size() == 1; }));
    EXPECT_EQ(forum.server().requestCount(QStringLiteral("/api/posts")), 3);
}

TEST_F(ZEBHttpRequestOperationManagerTest, SynchronousFailureShowsInTheErrorAndIsLogged)
{
    std::optional<platform::Error> error;
    const auto operation = sdktest::offMainThread([&] { return manager->GETSynchronous(QStringLiteral("missing"), QVariant(), &error); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, URLErrors::BadServerResponse);
    EXPECT_EQ(operation->response()->statusCode, 404);
    EXPECT_EQ(operation->error(), error);
    EXPECT_EQ(loggedLines().size(), 1u);

    // A request that never got a response logs that, with the error.
    Manager unreachable(QUrl(QStringLiteral("https://127.0.0.1:1/api/")));
    sdktest::offMainThread([&] { return unreachable.GETSynchronous(QStringLiteral("posts"), QVariant(), &error); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, URLErrors::CannotConnectToHost);
    const QString line = loggedLines().back();
    EXPECT_TRUE(line.contains(QStringLiteral("\nresponse:not response\nerror:code(-1004) Reason("))) << line.toStdString();
}

TEST_F(ZEBHttpRequestOperationManagerTest, VerbsSendTheirMethodsAndReadTheirReplies)
{
    Calls calls;
    std::vector<std::string> heads;
    manager->HEAD(QStringLiteral("echo"), QVariant(), [&](const Manager::OperationPtr& operation) {
        heads.push_back(std::to_string(operation->response()->statusCode));
    }, nullptr);
    manager->PUT(QStringLiteral("echo"), QVariantMap{{QStringLiteral("a"), 1}}, success(calls, "put"), nullptr);
    ASSERT_TRUE(sdktest::eventually([&] { return calls.log.size() == 1 && heads.size() == 1; }));
    EXPECT_EQ(heads.front(), "200");
    EXPECT_EQ(calls.objects[0].toMap().value(QStringLiteral("method")), QStringLiteral("PUT"));
    EXPECT_EQ(calls.objects[0].toMap().value(QStringLiteral("body")), QStringLiteral("{\"a\":1}"));

    manager->DOWNLOAD(QStringLiteral("ok"), QVariant(), nullptr, success(calls, "download"), nullptr);
    ASSERT_TRUE(sdktest::eventually([&] { return calls.log.size() == 2; }));
    EXPECT_EQ(calls.objects[1].toByteArray(), QByteArray("{\"posts\":[1,2,3]}"));

    // An absolute URL is used as it stands.
    manager->GET(forum.server().url(QStringLiteral("/api/ok")).toString(), QVariant(), success(calls, "absolute"), nullptr);
    ASSERT_TRUE(sdktest::eventually([&] { return calls.log.size() == 3; }));
}

TEST_F(ZEBHttpRequestOperationManagerTest, CertificatesAreVerified)
{
    // A server whose authority nobody trusts.
    loopback_http::LoopbackHttpServer::Options options;
    options.tls = loopback_http::TestCertificateAuthority::create().serverConfiguration();
    loopback_http::LoopbackHttpServer stranger(options);
    ASSERT_TRUE(stranger.listen());
    stranger.route("GET", QStringLiteral("/api/ok"), [](const HttpRequest&) { return postsReply(); });

    Manager untrusted(stranger.url(QStringLiteral("/api/")));
    std::optional<platform::Error> error;
    sdktest::offMainThread([&] { return untrusted.GETSynchronous(QStringLiteral("ok"), QVariant(), &error); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain, URLErrors::kDomain);
    EXPECT_LE(error->code, URLErrors::SecureConnectionFailed);
    EXPECT_EQ(stranger.requestCount(QStringLiteral("/api/ok")), 0);
}

TEST(ZEBHttpRequestOperationManagerURLTest, SecureBaseURLChangesTheSchemeOnly)
{
    struct Case {
        const char* base;
        const char* secure;
    };
    const Case cases[] = {
        {"http://forum.example.edu/httpapi/", "https://forum.example.edu/httpapi/"},
        {"http://http.example.edu/v1/", "https://http.example.edu/v1/"},
        {"https://forum.example.edu/api/", "https://forum.example.edu/api/"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        const Manager manager{QUrl(QString::fromUtf8(c.base))};
        EXPECT_EQ(manager.secureBaseURL(), QUrl(QString::fromUtf8(c.secure)));
    }
}

} // namespace
