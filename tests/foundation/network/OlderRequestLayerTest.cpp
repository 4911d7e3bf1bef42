#include "RestFixture.h"
#include "Stall.h"

#include "../LogLines.h"

#include "foundation/network/URLErrors.h"
#include "foundation/network/YbNetReqKiv.h"
#include "foundation/network/ZqHttpRequest.h"

#include "user/core/CurUserInfo.h"

#include "testsupport/FakeServices.h"

#include <QJsonDocument>

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;
using Method = ZqHttpRequest::Method;
using ContentKind = ZqHttpRequest::ContentKind;

class OlderRequestLayer : public RestFixture {
protected:
    // Runs the request off the main thread, as its callers do.
    std::shared_ptr<HttpResult> send(const std::function<std::shared_ptr<HttpResult>()>& request)
    {
        std::shared_ptr<HttpResult> result;
        offMainThread([&] { result = request(); });
        return result;
    }

    testsupport::FakeServices services;
    ZqHttpRequest wrapper;
};

TEST_F(OlderRequestLayer, LocalFailuresAnswerACodeAndAMessageText)
{
    testsupport::LogRecorder log;
    for (const QString& url : {QString(), QStringLiteral("ftp://h/x"), QStringLiteral("127.0.0.1/x")}) {
        auto result = send([&] { return wrapper.requestWithUrl(url, Method::Get, QString()); });
        EXPECT_EQ(result->dwRetCode(), ZqHttpRequest::kWrongUrl) << url.toStdString();
        EXPECT_EQ(QJsonDocument::fromJson(result->strRetContent().toUtf8()).object().value(QStringLiteral("msg")).toString(),
                  QStringLiteral("请求地址错误"));
    }
    EXPECT_EQ(server->totalRequestCount(), 0);

    services.reachability->setStatus(platform::NetworkStatus::NotReachable);
    auto offline = send([&] { return wrapper.requestWithUrl(server->url(QStringLiteral("/x")).toString(), Method::Get, QString()); });
    EXPECT_EQ(offline->dwRetCode(), ZqHttpRequest::kUnreachable);
    EXPECT_EQ(server->totalRequestCount(), 0);
    EXPECT_TRUE(errorLines(log).last().contains(QStringLiteral("StatusCode:998")));
}

TEST_F(OlderRequestLayer, FailureTextsAreEscapedJson)
{
    EXPECT_EQ(ZqHttpRequest::failureText(QStringLiteral("网络异常")), QStringLiteral("{\"msg\":\"网络异常\"}"));
    EXPECT_EQ(ZqHttpRequest::failureText(QStringLiteral("say \"hi\"\\")), QStringLiteral("{\"msg\":\"say \\\"hi\\\"\\\\\"}"));
}

TEST_F(OlderRequestLayer, OnlyJsonNullsRightAfterAColonBecomeEmptyTexts)
{
    struct Row {
        QString in;
        QString out;
    };
    const Row rows[] = {
        {QStringLiteral(R"({"a":null,"b":1})"), QStringLiteral(R"({"a":"","b":1})")},
        {QStringLiteral(R"({"a": null})"), QStringLiteral(R"({"a": null})")},
        {QStringLiteral(R"({"text":"a:null","b":[null]})"), QStringLiteral(R"({"text":"a:null","b":[null]})")},
        {QStringLiteral("{\"q\":\"say \\\":null\",\"c\":null}"), QStringLiteral("{\"q\":\"say \\\":null\",\"c\":\"\"}")},
        {QStringLiteral(R"({"a":nullable})"), QStringLiteral(R"({"a":nullable})")},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ZqHttpRequest::replacingNullValues(row.in), row.out) << row.in.toStdString();
}

TEST_F(OlderRequestLayer, SendsItsCookiesHeadersAndContentKind)
{
    server->routePrefix({}, QStringLiteral("/old/"), [](const HttpRequest& request) {
        return HttpResponse::json(QJsonObject{{QStringLiteral("method"), QString::fromLatin1(request.method())},
                                              {QStringLiteral("type"), QString::fromLatin1(request.header("Content-Type"))},
                                              {QStringLiteral("cookie"), QString::fromLatin1(request.header("Cookie"))},
                                              {QStringLiteral("app"), QString::fromLatin1(request.header("X-App"))},
                                              {QStringLiteral("body"), QString::fromUtf8(request.body())},
                                              {QStringLiteral("gone"), QJsonValue::Null}});
    });
    QNetworkCookie session(QByteArrayLiteral("KIVSID"), QByteArrayLiteral("k1"));
    session.setDomain(QStringLiteral("127.0.0.1"));
    session.setPath(QStringLiteral("/"));
    wrapper.addRequestCookie(session);
    wrapper.addRequestCookie(session);
    EXPECT_EQ(wrapper.requestCookies().size(), 1);
    wrapper.addRequestHeader(QStringLiteral("X-App"), QStringLiteral("1"));
    wrapper.addRequestHeader(QStringLiteral("X-App"), QStringLiteral("2"));
    EXPECT_EQ(wrapper.headers().size(), 1);

    struct Row {
        Method method;
        ContentKind kind;
        QString type;
    };
    const Row rows[] = {
        {Method::Post, ContentKind::Default, QStringLiteral("application/json;utf-8")},
        {Method::Post, ContentKind::FormUrlEncoded, QStringLiteral("application/x-www-form-urlencoded;utf-8")},
        {Method::Post, ContentKind(7), QString()},
        {Method::Get, ContentKind::Json, QString()},
        {Method::Put, ContentKind::Json, QString()},
    };
    for (const Row& row : rows) {
        auto result = send([&] { return wrapper.requestWithUrl(server->url(QStringLiteral("/old/x")).toString(), row.kind, row.method, QStringLiteral("p=1")); });
        ASSERT_EQ(result->dwRetCode(), 200);
        const QVariantMap seen = QJsonDocument::fromJson(result->strRetContent().toUtf8()).toVariant().toMap();
        EXPECT_EQ(seen.value(QStringLiteral("type")).toString(), row.type);
        EXPECT_EQ(seen.value(QStringLiteral("cookie")).toString(), QStringLiteral("KIVSID=k1"));
        EXPECT_EQ(seen.value(QStringLiteral("app")).toString(), QStringLiteral("2"));
        EXPECT_EQ(seen.value(QStringLiteral("gone")).toString(), QString()); // null read as ""
        EXPECT_EQ(seen.value(QStringLiteral("gone")).typeId(), QMetaType::QString);
    }
    wrapper.removeRequestCookie(session);
    EXPECT_TRUE(wrapper.requestCookies().isEmpty());
}

TEST_F(OlderRequestLayer, NonOkRepliesAreLoggedWithoutTheirSecrets)
{
    server->route("POST", QStringLiteral("/old/login"), [](const HttpRequest&) {
        return HttpResponse::json(QJsonObject{{QStringLiteral("msg"), QStringLiteral("密码错误")}}, 403);
    });
    testsupport::LogRecorder log;
    const QString params = QStringLiteral(R"({"account":"2019001","password":"hunter2","ticket":"ST-99"})");
    auto result = send([&] { return wrapper.requestWithUrl(server->url(QStringLiteral("/old/login")).toString(), ContentKind::Json, params); });
    EXPECT_EQ(result->dwRetCode(), 403);
    const QStringList lines = errorLines(log);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("NetWork error:\n Request-Url:"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("\n StatusCode:403\nData:")));
    EXPECT_TRUE(lines[0].contains(QStringLiteral("2019001")));
    EXPECT_FALSE(lines[0].contains(QStringLiteral("hunter2")));
    EXPECT_FALSE(lines[0].contains(QStringLiteral("ST-99")));
}

TEST_F(OlderRequestLayer, AStalledServerTimesOut)
{
    server->route("GET", QStringLiteral("/old/stall"), stallingHandler());
    auto result = send([&] {
        return wrapper.requestWithUrl(server->url(QStringLiteral("/old/stall")).toString(), ContentKind::Default, Method::Get, QString(), 0.3);
    });
    EXPECT_EQ(result->dwRetCode(), ZqHttpRequest::kTimedOut);
    EXPECT_EQ(result->requestError()->code, -1001);
    EXPECT_DOUBLE_EQ(wrapper.timeOutSeconds(), 0.3);
}

TEST_F(OlderRequestLayer, KivSessionCookieNeedsAHostAndASession)
{
    EXPECT_TRUE(YbNetReqKiv::allHTTPHeaderFields().isEmpty());
    CurUserInfo::instance().setStrSid(QStringLiteral("sess-1"));
    const HTTPHeaderFields fields = YbNetReqKiv::allHTTPHeaderFields();
    EXPECT_EQ(fields, (HTTPHeaderFields{{QStringLiteral("Cookie"), QStringLiteral("PHPSESSID=sess-1")}}));
}

TEST_F(OlderRequestLayer, KivReplyCheckAndErrorTexts)
{
    QString message;
    HTTPResponse ok;
    ok.statusCode = 200;
    EXPECT_TRUE(YbNetReqKiv::returnFromServerCorrectForResponeHeader(ok, QByteArrayLiteral("{\"a\":1}"), &message));
    EXPECT_FALSE(YbNetReqKiv::returnFromServerCorrectForResponeHeader(ok, QByteArrayLiteral("<html>"), &message));
    EXPECT_EQ(message, QStringLiteral("服务器返回的数据格式有误"));
    HTTPResponse failed;
    failed.statusCode = 502;
    EXPECT_FALSE(YbNetReqKiv::returnFromServerCorrectForResponeHeader(failed, QByteArrayLiteral("{}"), &message));
    EXPECT_EQ(message, QStringLiteral("连接服务器失败，请稍后重试"));

    server->route("GET", QStringLiteral("/api/denied"), [](const HttpRequest&) {
        return HttpResponse::json(QJsonObject{{QStringLiteral("msg"), QStringLiteral("没有权限")}}, 403);
    });
    offMainThread([&] {
        std::optional<platform::Error> error;
        auto operation = manager->GETSynchronous(QStringLiteral("denied"), {}, &error);
        EXPECT_EQ(YbNetReqKiv::getErrorMsg(operation.get(), error), QStringLiteral("没有权限"));
    });
    EXPECT_EQ(YbNetReqKiv::getErrorMsg(nullptr, URLErrors::make(URLErrors::TimedOut)), QStringLiteral("The request timed out."));
    EXPECT_EQ(YbNetReqKiv::failMsgOfHttpOperation(nullptr, URLErrors::TimedOut), QStringLiteral("请求超时，请稍后重试"));
}
