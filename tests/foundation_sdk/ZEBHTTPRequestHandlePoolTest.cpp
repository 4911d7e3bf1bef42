#include "foundation_sdk/network/ZEBHTTPRequestHandlePool.h"
#include "foundation_sdk/network/ZEBHttpRequestOperationManager.h"

#include "foundation/network/URLErrors.h"

#include "support/IsolatedLogTest.h"
#include "support/LoopbackForumServer.h"
#include "support/OffMainThread.h"
#include "testsupport/Wait.h"

#include <gtest/gtest.h>

namespace {

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

// Writes what it is asked into a shared journal and answers as told.
class JournalHandler final : public ZEBHTTPRequestHandler {
public:
    JournalHandler(QString name, QStringList& journal, std::optional<qint64> errorAnswer)
        : m_name(std::move(name)), m_journal(journal), m_errorAnswer(errorAnswer)
    {
    }

    void HandleBeforeRequest(const HTTPRequest& request) override
    {
        m_journal.append(m_name + QStringLiteral(" before ") + request.url.path());
    }
    std::optional<qint64> handleError(const platform::Error& error, const HTTPRequest&) override
    {
        m_journal.append(m_name + QStringLiteral(" error ") + QString::number(error.code));
        return m_errorAnswer;
    }

private:
    QString m_name;
    QStringList& m_journal;
    std::optional<qint64> m_errorAnswer;
};

class ZEBHTTPRequestHandlePoolTest : public sdktest::IsolatedLogTest {
protected:
    void TearDown() override { ZEBHTTPRequestHandlePool::sharedPool().setHandlers({}); }

    ZEBHTTPRequestHandlePool& pool = ZEBHTTPRequestHandlePool::sharedPool();
    QStringList journal;
    const platform::Error failure = URLErrors::make(URLErrors::TimedOut);
};

TEST_F(ZEBHTTPRequestHandlePoolTest, AnEmptyPoolAnswersZero)
{
    EXPECT_EQ(pool.handleError(failure, HTTPRequest()), 0);
    EXPECT_EQ(pool.handleNoAuthorization(QVariant()), 0);
    pool.addHandler(nullptr);
    EXPECT_TRUE(pool.handlers().isEmpty());
}

TEST_F(ZEBHTTPRequestHandlePoolTest, AnswerOneEndsTheWalk)
{
    struct Case {
        const char* name;
        std::optional<qint64> firstAnswer;
        qint64 poolAnswer;
        QStringList asked;
    };
    const Case cases[] = {
        {"one stops", 1, 1, {QStringLiteral("a error -1001")}},
        {"two goes on", 2, 5, {QStringLiteral("a error -1001"), QStringLiteral("c error -1001")}},
        {"no answer skips", std::nullopt, 5, {QStringLiteral("a error -1001"), QStringLiteral("c error -1001")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        pool.setHandlers({std::make_shared<JournalHandler>(QStringLiteral("a"), journal, c.firstAnswer),
                          std::make_shared<ZEBHTTPRequestHandler>(), // takes part in no hook
                          std::make_shared<JournalHandler>(QStringLiteral("c"), journal, 5)});
        EXPECT_EQ(pool.handleError(failure, HTTPRequest()), c.poolAnswer);
        EXPECT_EQ(journal, c.asked);
    }
}

TEST_F(ZEBHTTPRequestHandlePoolTest, RequestsPassTheHooksInTheOrderHandlersWereAdded)
{
    sdktest::LoopbackForumServer forum;
    forum.server().route("GET", QStringLiteral("/api/ok"), [](const HttpRequest&) { return HttpResponse::json(QJsonObject()); });
    const auto first = std::make_shared<JournalHandler>(QStringLiteral("first"), journal, 2);
    const auto second = std::make_shared<JournalHandler>(QStringLiteral("second"), journal, 2);
    pool.addHandler(first);
    pool.addHandler(second);

    ZEBHttpRequestOperationManager manager(forum.baseUrl());
    sdktest::offMainThread([&] {
        std::optional<platform::Error> error;
        manager.GETSynchronous(QStringLiteral("ok"), QVariant(), &error);
        return manager.GETSynchronous(QStringLiteral("missing"), QVariant(), &error);
    });
    EXPECT_EQ(journal, (QStringList{QStringLiteral("first before /api/ok"), QStringLiteral("second before /api/ok"),
                                    QStringLiteral("first before /api/missing"), QStringLiteral("second before /api/missing"),
                                    QStringLiteral("first error -1011"), QStringLiteral("second error -1011")}));

    pool.removeHandler(first);
    EXPECT_EQ(pool.handlers(), QList<ZEBHTTPRequestHandlePool::HandlerPtr>{second});
}

// The manager's error handler decides what the request reports, also for a success.
TEST_F(ZEBHTTPRequestHandlePoolTest, ErrorHandlerTurnsASuccessIntoAFailure)
{
    sdktest::LoopbackForumServer forum;
    forum.server().route("GET", QStringLiteral("/api/ok"), [](const HttpRequest&) {
        return HttpResponse::json(QJsonObject{{QStringLiteral("error_code"), 7}});
    });
    ZEBHttpRequestOperationManager manager(forum.baseUrl());
    const platform::Error business = platform::Error::make(QStringLiteral("tovane.forum"), 1, QStringLiteral("business"));
    manager.setErrorHandler([business](const ZEBHTTPRequestOperation::Ptr& operation, const std::optional<platform::Error>& error)
                                -> std::optional<platform::Error> {
        if (!error && operation->responseObject().toMap().contains(QStringLiteral("error_code")))
            return business;
        return error;
    });

    bool succeeded = false;
    std::optional<platform::Error> reported;
    manager.GET(QStringLiteral("ok"), QVariant(), [&](const auto&, const QVariant&) { succeeded = true; },
                [&](const auto&, const platform::Error& error) { reported = error; });
    ASSERT_TRUE(sdktest::eventually([&] { return reported.has_value(); }));
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(*reported, business);

    std::optional<platform::Error> error;
    const auto operation = sdktest::offMainThread([&] { return manager.GETSynchronous(QStringLiteral("ok"), QVariant(), &error); });
    EXPECT_EQ(error, business);
    EXPECT_EQ(operation->error(), business);
}

TEST(ZEBHTTPRequestOperationTest, LocalizedStringForCode)
{
    // The shipped string table (the tests' main bundle) has a text for every code of the table.
    EXPECT_EQ(ZEBHTTPRequestOperation::localizedStringForCode(-1), QStringLiteral("未知错误"));
    EXPECT_EQ(ZEBHTTPRequestOperation::localizedStringForCode(-1001), QStringLiteral("请求超时，请稍后重试"));
    EXPECT_EQ(ZEBHTTPRequestOperation::localizedStringForCode(-1004), QStringLiteral("无法连接到服务器"));
    EXPECT_EQ(ZEBHTTPRequestOperation::localizedStringForCode(404), HTTPRequestOperation::localizedStringForStatusCode(404));
    EXPECT_EQ(ZEBHTTPRequestOperation::localizedStringForCode(-1002), HTTPRequestOperation::localizedStringForStatusCode(-1002));
}

} // namespace
