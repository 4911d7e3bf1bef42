#include "RestFixture.h"
#include "Stall.h"

#include "foundation/network/URLErrors.h"
#include "foundation/network/YbHttpOperation.h"

#include "testsupport/VirtualClockTest.h"

using loopback_http::HttpRequest;
using loopback_http::HttpResponder;
using loopback_http::HttpResponse;

namespace {

struct Callbacks {
    std::atomic<int> successes{0};
    std::atomic<int> failures{0};
    std::atomic<unsigned> errorType{99};
    std::atomic<int> status{0};
    std::atomic<bool> onMain{true};

    void attach(YbHttpOperation& operation)
    {
        operation.setSuccessBlock([this](const YbHttpOperation::Ptr&, const HTTPResponse& response, const QByteArray&) {
            onMain = onMain && platform::DispatchQueue::main()->isCurrent();
            status = response.statusCode;
            ++successes;
        });
        operation.setFailBlock([this](const YbHttpOperation::Ptr&, unsigned type) {
            onMain = onMain && platform::DispatchQueue::main()->isCurrent();
            errorType = type;
            ++failures;
        });
    }
};

} // namespace

TEST(YbHttpOperationTypes, TimeOutsAndErrorTypes)
{
    EXPECT_EQ(YbHttpOperation(0.5).timeoutInterval(), 1u);
    EXPECT_EQ(YbHttpOperation(1).timeoutInterval(), 1u);
    EXPECT_EQ(YbHttpOperation(20.7).timeoutInterval(), 20u);
    struct Row {
        qint64 code;
        unsigned type;
        QString text;
    };
    const Row rows[] = {
        {URLErrors::NotConnectedToInternet, 4, QStringLiteral("当前网络不可用")},
        {URLErrors::UnsupportedURL, 11, QStringLiteral("网络连接失败")},
        {URLErrors::CannotFindHost, 1, QStringLiteral("未找到服务器")},
        {URLErrors::TimedOut, 2, QStringLiteral("连接超时")},
        {URLErrors::RedirectToNonExistentLocation, 10, QStringLiteral("重定向到不存在的路径")},
        {URLErrors::Cancelled, 11, QStringLiteral("网络连接失败")},
    };
    for (const Row& row : rows) {
        const unsigned type = YbHttpOperation::httpOperationErrorWithNSError(URLErrors::make(row.code));
        EXPECT_EQ(type, row.type) << row.code;
        EXPECT_EQ(YbHttpOperation::descriptionOfError(type), row.text) << row.code;
    }
    EXPECT_EQ(YbHttpOperation::httpOperationErrorWithNSError(platform::Error{QStringLiteral("x"), -1001, {}}), 11u);
    EXPECT_EQ(YbHttpOperation::descriptionOfError(3), QStringLiteral("服务器发生未知错误"));
    EXPECT_EQ(YbHttpOperation::descriptionOfError(40), QStringLiteral("网络连接失败"));
}

class YbHttpOperationRequests : public RestFixture {};

TEST_F(YbHttpOperationRequests, AnyCompletedLoadIsASuccessOnTheMainThread)
{
    server->route("GET", QStringLiteral("/wall/members"), [](const HttpRequest&) { return HttpResponse::text(QStringLiteral("gone"), 404); });
    auto operation = YbHttpOperation::httpOperationWithTimeoutInterval(20);
    operation->setTargetURL(server->url(QStringLiteral("/wall/members")).toString());
    operation->setMethod(QStringLiteral("GET"));
    Callbacks callbacks;
    callbacks.attach(*operation);
    operation->start(); // on the main thread: returns at once
    ASSERT_TRUE(eventually([&] { return operation->isFinished(); }));
    EXPECT_EQ(callbacks.successes.load(), 1);
    EXPECT_EQ(callbacks.status.load(), 404);
    EXPECT_TRUE(callbacks.onMain.load());
    EXPECT_EQ(operation->responseData(), QByteArrayLiteral("gone"));
}

TEST_F(YbHttpOperationRequests, StartedOffTheMainThreadItReturnsWhenItEnded)
{
    server->route("POST", QStringLiteral("/wall/post"), [](const HttpRequest& request) {
        return HttpResponse::text(QString::fromUtf8(request.body()));
    });
    auto operation = YbHttpOperation::httpOperationWithTimeoutInterval(20);
    operation->setTargetURL(server->url(QStringLiteral("/wall/post")).toString());
    operation->setMethod(QStringLiteral("POST"));
    operation->setPostBody(QByteArrayLiteral("abc"));
    Callbacks callbacks;
    callbacks.attach(*operation);
    offMainThread([&] {
        operation->start();
        EXPECT_TRUE(operation->isFinished());
    });
    EXPECT_EQ(callbacks.successes.load(), 1);
    EXPECT_EQ(operation->responseData(), QByteArrayLiteral("abc"));
}

TEST_F(YbHttpOperationRequests, CancelCallsNothingAndEndsABlockedStart)
{
    server->route("GET", QStringLiteral("/wall/stall"), stallingHandler());
    auto operation = YbHttpOperation::httpOperationWithTimeoutInterval(20);
    operation->setTargetURL(server->url(QStringLiteral("/wall/stall")).toString());
    Callbacks callbacks;
    callbacks.attach(*operation);
    std::atomic<bool> returned{false};
    platform::DispatchQueue::global()->async([&] {
        operation->start();
        returned = true;
    });
    ASSERT_TRUE(eventually([&] { return server->requestCount(QStringLiteral("/wall/stall")) == 1; }));
    operation->cancel();
    ASSERT_TRUE(waitFor(returned));
    EXPECT_TRUE(operation->isFinished());
    EXPECT_TRUE(operation->isCancelled());
    testsupport::spinFor(std::chrono::milliseconds(50));
    EXPECT_EQ(callbacks.successes.load() + callbacks.failures.load(), 0);

    auto never = YbHttpOperation::httpOperationWithTimeoutInterval(20);
    never->setTargetURL(server->url(QStringLiteral("/wall/stall")).toString());
    never->cancel();
    never->start();
    EXPECT_TRUE(never->isFinished());
    EXPECT_EQ(server->requestCount(QStringLiteral("/wall/stall")), 1);
}

TEST_F(YbHttpOperationRequests, AnInvalidUrlFailsWithTypeZero)
{
    auto operation = YbHttpOperation::httpOperationWithTimeoutInterval(20);
    operation->setTargetURL(QStringLiteral("::not a url"));
    Callbacks callbacks;
    callbacks.attach(*operation);
    operation->start();
    ASSERT_TRUE(eventually([&] { return operation->isFinished(); }));
    EXPECT_EQ(callbacks.failures.load(), 1);
    EXPECT_EQ(callbacks.errorType.load(), 0u);
}

class YbHttpOperationWatchdog : public RestFixture {
protected:
    void SetUp() override
    {
        RestFixture::SetUp();
        platform::Clock::setShared(clock);
    }
    void TearDown() override
    {
        RestFixture::TearDown();
        platform::Clock::setShared(nullptr);
    }
    std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>();
};

TEST_F(YbHttpOperationWatchdog, AServerThatNeverAnswersFailsOnceWithTypeTwo)
{
    server->route("GET", QStringLiteral("/wall/stall"), stallingHandler());
    auto operation = YbHttpOperation::httpOperationWithTimeoutInterval(20);
    operation->setTargetURL(server->url(QStringLiteral("/wall/stall")).toString());
    Callbacks callbacks;
    callbacks.attach(*operation);
    operation->start();
    ASSERT_TRUE(eventually([&] { return server->requestCount(QStringLiteral("/wall/stall")) == 1; }));
    clock->advance(std::chrono::seconds(19));
    EXPECT_EQ(callbacks.failures.load(), 0);
    clock->advance(std::chrono::seconds(1));
    ASSERT_TRUE(eventually([&] { return operation->isFinished(); }));
    testsupport::spinFor(std::chrono::milliseconds(50));
    EXPECT_EQ(callbacks.failures.load(), 1);
    EXPECT_EQ(callbacks.errorType.load(), 2u);
    EXPECT_TRUE(callbacks.onMain.load());
    EXPECT_TRUE(operation->isCancelled());
}
