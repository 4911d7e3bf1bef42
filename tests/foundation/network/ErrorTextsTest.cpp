#include "RestFixture.h"

#include "foundation/foundation_framework/RequestResult.h"
#include "foundation/foundation_framework/ZqBaseService.h"
#include "foundation/foundation_framework/ZqHTTPErrorManager.h"
#include "foundation/network/HTTPRequestErrors.h"
#include "foundation/network/HTTPResponseSerializer.h"
#include "foundation/network/URLErrors.h"

#include "forum_sdk/core/ForumBussinesErrorInfo.h"

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

namespace {

platform::Error businessError(const QString& code, const QString& message)
{
    return {ForumNetErrorDomain, ForumNetErrorBusiness,
            {{ForumNetErrorResponseKey, QVariant::fromValue(ForumBussinesErrorInfo{code, message})}}};
}

} // namespace

class ErrorTexts : public RestFixture {};

TEST_F(ErrorTexts, UrlLoadingCodesHaveTheirTableTexts)
{
    struct Row {
        qint64 code;
        QString text;
    };
    const Row rows[] = {
        {306, QStringLiteral("网络连接缓慢，请稍后重试")},
        {URLErrors::CannotDecodeContentData, QStringLiteral("服务器返回的数据无法解析")},
        {URLErrors::BadServerResponse, QStringLiteral("服务器响应异常")},
        {URLErrors::RedirectToNonExistentLocation, QStringLiteral("请求被重定向到不存在的地址")},
        {URLErrors::NotConnectedToInternet, QStringLiteral("网络连接不可用，请检查网络设置")},
        {URLErrors::ResourceUnavailable, QStringLiteral("请求的资源不可用")},
        {URLErrors::HTTPTooManyRedirects, QStringLiteral("请求重定向次数过多")},
        {URLErrors::DNSLookupFailed, QStringLiteral("域名解析失败")},
        {URLErrors::NetworkConnectionLost, QStringLiteral("网络连接已中断")},
        {URLErrors::CannotConnectToHost, QStringLiteral("无法连接到服务器")},
        {URLErrors::CannotFindHost, QStringLiteral("找不到服务器")},
        {URLErrors::TimedOut, QStringLiteral("请求超时，请稍后重试")},
        {URLErrors::Unknown, QStringLiteral("未知错误")},
        {404, QStringLiteral("not found")},
        {500, QStringLiteral("internal server error")},
        {-1200, QStringLiteral("unknown")},
    };
    for (const Row& row : rows)
        EXPECT_EQ(HTTPRequestOperation::localizedStringForCode(row.code), row.text) << row.code;
}

TEST_F(ErrorTexts, DisplayMessagesByDomainAndCode)
{
    const QString serialization = HTTPResponseSerializer::kErrorDomain;
    struct Row {
        std::optional<platform::Error> error;
        QString text;
    };
    const Row rows[] = {
        {std::nullopt, QString()},
        {platform::Error{serialization, URLErrors::BadServerResponse, {}}, QStringLiteral("服务器响应异常")},
        {platform::Error{serialization, URLErrors::CannotDecodeContentData, {}}, QStringLiteral("服务器返回的数据无法解析")},
        {platform::Error{serialization, 3840, {}}, QString()},
        {platform::Error{JSONResponseSerializer::kParseErrorDomain, JSONResponseSerializer::kParseErrorCode, {}},
         QStringLiteral("服务器返回的数据无法解析")},
        {URLErrors::make(URLErrors::NotConnectedToInternet), QStringLiteral("The Internet connection appears to be offline.")},
        {URLErrors::make(URLErrors::Cancelled), QString()},
        {platform::Error::make(QStringLiteral("other"), -1001, QStringLiteral("x")), QString()},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(requestErrorDisplayMessage(row.error), row.text) << (row.error ? row.error->code : 0);
        EXPECT_EQ(ZqHTTPErrorManager::parseHttpError(row.error), row.text);
    }
}

TEST_F(ErrorTexts, BusinessAndParseErrorsByCodeAlone)
{
    struct Row {
        std::optional<platform::Error> error;
        QString text;
    };
    const Row rows[] = {
        {businessError(QStringLiteral("105010204"), QStringLiteral("server text")), QStringLiteral("原帖不存在")},
        {businessError(QStringLiteral("105010202"), QStringLiteral("server text")), QStringLiteral("新闻不存在")},
        {businessError(QStringLiteral("105010011"), QStringLiteral("server text")), QStringLiteral("数据过期,请重新刷新")},
        {businessError(QStringLiteral("42"), QStringLiteral("您已经点过赞了")), QStringLiteral("您已经点过赞了")},
        {platform::Error{QStringLiteral("any.domain"), 2, {}}, QStringLiteral("数据解析异常")},
        {ZqHTTPErrorManager::httpResponseDataPraseError(), QStringLiteral("数据解析异常")},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ZqHTTPErrorManager::parseHttpError(row.error), row.text);
    EXPECT_TRUE(ZqHTTPErrorManager::parseHttpError(platform::Error{ForumNetErrorDomain, 1, {}}).isNull());
}

TEST_F(ErrorTexts, BusinessErrorsAreFoundAtAnyStatus)
{
    server->route("GET", QStringLiteral("/api/news"), [](const HttpRequest& request) {
        const int status = request.query().queryItemValue(QStringLiteral("status")).toInt();
        const QString code = request.query().queryItemValue(QStringLiteral("code"));
        QJsonObject body{{QStringLiteral("err_msg"), QStringLiteral("服务器说的")}};
        if (!code.isEmpty())
            body.insert(QStringLiteral("error_code"), code);
        return HttpResponse::json(body, status);
    });
    struct Row {
        int status;
        QString code;
        QString text;
    };
    const Row rows[] = {
        {400, QStringLiteral("105010202"), QStringLiteral("新闻不存在")},
        {500, QStringLiteral("999"), QStringLiteral("服务器说的")},
        {404, QString(), QStringLiteral("服务器响应异常")},
    };
    for (const Row& row : rows) {
        offMainThread([&] {
            std::optional<platform::Error> error;
            QVariantMap query{{QStringLiteral("status"), row.status}};
            if (!row.code.isNull())
                query.insert(QStringLiteral("code"), row.code);
            auto operation = manager->GETSynchronous(QStringLiteral("news"), query, &error);
            ZqHTTPErrorManager::decodeRequestError(&error, *operation);
            EXPECT_EQ(ZqHTTPErrorManager::parseHttpError(error), row.text) << row.status;
        });
    }
}

TEST_F(ErrorTexts, BusinessCodesNeverReplaceASuccess)
{
    server->route("GET", QStringLiteral("/api/ok"), [](const HttpRequest&) {
        return HttpResponse::json(QJsonObject{{QStringLiteral("error_code"), QStringLiteral("105010202")}});
    });
    offMainThread([&] {
        std::optional<platform::Error> error;
        auto operation = manager->GETSynchronous(QStringLiteral("ok"), {}, &error);
        ZqHTTPErrorManager::decodeRequestError(&error, *operation);
        EXPECT_FALSE(error);
    });
}

TEST_F(ErrorTexts, FillOutErrorKeepsOnlyTheGivenTexts)
{
    std::optional<platform::Error> error;
    fillOutError(&error, BaseHTTPRequestOperationManager::BaseHTTPRequestOperationManagerErrorDomain, 3, QStringLiteral("只有描述"));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->userInfo.keys(), QStringList{platform::Error::kLocalizedDescriptionKey});
    fillOutError(&error, QStringLiteral("d"), 4, QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), {QStringLiteral("重试")});
    EXPECT_EQ(error->userInfo.size(), 4);
    EXPECT_EQ(error->localizedRecoveryOptions(), QStringList{QStringLiteral("重试")});
    fillOutError(nullptr, QStringLiteral("d"), 1, QStringLiteral("nothing happens"));
}

TEST_F(ErrorTexts, ServicesDeliverTheTextOnTheMainQueueOneTurnLater)
{
    std::atomic<bool> delivered{false};
    QString text;
    bool onMain = false;
    ZqBaseService::handleErrorMessage(URLErrors::make(URLErrors::Cancelled), [&](const QString& message) {
        text = message;
        onMain = platform::DispatchQueue::main()->isCurrent();
        delivered = true;
    });
    EXPECT_FALSE(delivered.load());
    ASSERT_TRUE(waitFor(delivered));
    EXPECT_TRUE(onMain);
    EXPECT_TRUE(text.isEmpty());
}

TEST_F(ErrorTexts, ResultsStartWithTheirDefaults)
{
    const RequestResult result;
    EXPECT_EQ(result.dwRetCode(), 6);
    EXPECT_EQ(result.strRetContent(), QString());
    EXPECT_EQ(result.hintMessage(), QStringLiteral("请求发生错误"));
    EXPECT_STREQ(result.pRetContent(), "");
    HttpResult emptied;
    emptied.setStrRetContent(QString());
    EXPECT_STREQ(emptied.pRetContent(), "");
    emptied.setStrRetContent(QStringLiteral("中"));
    EXPECT_STREQ(emptied.pRetContent(), "\xE4\xB8\xAD");

    class FeedResult : public RequestResult {};
    std::shared_ptr<FeedResult> typed = RequestResult::requestResultWithResponsCode<FeedResult>(200, QVariant(5));
    EXPECT_EQ(typed->dwRetCode(), 200);
    EXPECT_EQ(typed->extendObject().toInt(), 5);
    auto copied = RequestResult::requestResultWithHttpRequest(typed.get());
    EXPECT_EQ(copied->dwRetCode(), 200);
    EXPECT_EQ(RequestResult::requestResultWithResponsCode(500, QStringLiteral("失败"))->hintMessage(), QStringLiteral("失败"));
}

TEST_F(ErrorTexts, ResultFromAFinishedOperation)
{
    server->route("GET", QStringLiteral("/api/login"), [](const HttpRequest&) {
        return HttpResponse::json(QJsonObject{{QStringLiteral("a"), 1}}, 403).addHeader("Set-Cookie", "KIVSID=x");
    });
    offMainThread([&] {
        auto operation = manager->GETSynchronous(QStringLiteral("login"), {}, nullptr);
        auto result = RequestResult::requestResultWithHTTPRequestOperation(operation.get());
        EXPECT_EQ(result->dwRetCode(), 403);
        EXPECT_EQ(result->strRetContent(), QStringLiteral("{\"a\":1}"));
        EXPECT_EQ(result->responseCookies(), QStringLiteral("KIVSID=x"));
        EXPECT_EQ(result->targetURL(), server->url(QStringLiteral("/api/login")).toString());
        EXPECT_FALSE(result->requestError());
    });
}
