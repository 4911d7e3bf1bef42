#include "loopback_http/LoopbackHttpServer.h"

#include "ReplyWaiting.h"

#include "platform/DispatchQueue.h"
#include "testsupport/Wait.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkCookie>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <set>

using loopback_http::HttpRequest;
using loopback_http::HttpResponder;
using loopback_http::HttpResponse;
using loopback_http::LoopbackHttpServer;
using loopback_http_test::makeDirectManager;
using loopback_http_test::sendAndWait;

namespace {

// Describes the request it got as JSON, so a test can compare what the client sent with
// what the server parsed.
HttpResponse echo(const HttpRequest& request)
{
    QJsonObject query;
    for (const auto& [key, value] : request.query().queryItems(QUrl::FullyDecoded))
        query.insert(key, value);
    QJsonObject cookies;
    for (const QNetworkCookie& cookie : request.cookies())
        cookies.insert(QString::fromUtf8(cookie.name()), QString::fromUtf8(cookie.value()));
    return HttpResponse::json(QJsonObject{
        {QStringLiteral("method"), QString::fromLatin1(request.method())},
        {QStringLiteral("path"), request.path()},
        {QStringLiteral("query"), query},
        {QStringLiteral("cookies"), cookies},
        {QStringLiteral("body"), QString::fromUtf8(request.body())},
        {QStringLiteral("contentType"), QString::fromLatin1(request.header("content-type"))},
        {QStringLiteral("xTest"), QString::fromUtf8(request.header("X-TEST"))},
    });
}

class LoopbackHttpServerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.listen()) << server.errorString().toStdString(); }

    QNetworkRequest request(const QString& pathAndQuery) const { return QNetworkRequest(server.url(pathAndQuery)); }

    LoopbackHttpServer server;
    std::unique_ptr<QNetworkAccessManager> manager = makeDirectManager();
};

struct EchoCase {
    const char* name;
    QByteArray verb;
    QString pathAndQuery;
    QByteArray body; // null: no body
    QByteArray contentType;
    QList<QNetworkCookie> cookies;
    QJsonObject expected; // the fields of the echo that must match
};

class EchoTable : public LoopbackHttpServerTest, public ::testing::WithParamInterface<EchoCase> {};

TEST_P(EchoTable, ServerSeesWhatTheClientSent)
{
    const EchoCase& row = GetParam();
    server.routePrefix({}, QStringLiteral("/echo/"), echo);
    QNetworkRequest outgoing = request(row.pathAndQuery);
    outgoing.setRawHeader("X-Test", "value with spaces");
    if (!row.contentType.isEmpty())
        outgoing.setHeader(QNetworkRequest::ContentTypeHeader, row.contentType);
    if (!row.cookies.isEmpty())
        outgoing.setHeader(QNetworkRequest::CookieHeader, QVariant::fromValue(row.cookies));

    const auto reply = sendAndWait(*manager, outgoing, row.verb, row.body);

    ASSERT_EQ(reply->error(), QNetworkReply::NoError) << reply->errorString().toStdString();
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    EXPECT_EQ(reply->header(QNetworkRequest::ContentTypeHeader).toString(),
              QStringLiteral("application/json; charset=utf-8"));
    const QJsonObject seen = QJsonDocument::fromJson(reply->readAll()).object();
    EXPECT_EQ(seen.value(QStringLiteral("xTest")).toString(), QStringLiteral("value with spaces"));
    for (auto it = row.expected.begin(); it != row.expected.end(); ++it)
        EXPECT_EQ(seen.value(it.key()), it.value()) << it.key().toStdString();
    EXPECT_EQ(server.requestCount(seen.value(QStringLiteral("path")).toString()), 1);
}

QJsonObject fields(std::initializer_list<std::pair<const char*, QJsonValue>> pairs)
{
    QJsonObject object;
    for (const auto& [key, value] : pairs)
        object.insert(QLatin1StringView(key), value);
    return object;
}

const EchoCase kEchoCases[] = {
    {"GetWithQuery", "GET", QStringLiteral("/echo/a?x=1&y=%20z"), {}, {}, {},
     fields({{"method", QStringLiteral("GET")}, {"path", QStringLiteral("/echo/a")},
             {"query", QJsonObject{{QStringLiteral("x"), QStringLiteral("1")}, {QStringLiteral("y"), QStringLiteral(" z")}}},
             {"body", QString()}})},
    {"PostJson", "POST", QStringLiteral("/echo/json"), R"({"n":1,"s":"中文"})", "application/json", {},
     fields({{"method", QStringLiteral("POST")}, {"body", QStringLiteral(R"({"n":1,"s":"中文"})")},
             {"contentType", QStringLiteral("application/json")}})},
    {"Put", "PUT", QStringLiteral("/echo/put"), "replacement", "text/plain", {},
     fields({{"method", QStringLiteral("PUT")}, {"body", QStringLiteral("replacement")}})},
    {"Delete", "DELETE", QStringLiteral("/echo/item/7"), {}, {}, {},
     fields({{"method", QStringLiteral("DELETE")}, {"path", QStringLiteral("/echo/item/7")}})},
    {"Patch", "PATCH", QStringLiteral("/echo/patch"), "a=1", "application/x-www-form-urlencoded", {},
     fields({{"method", QStringLiteral("PATCH")}, {"body", QStringLiteral("a=1")}})},
    {"Options", "OPTIONS", QStringLiteral("/echo/"), {}, {}, {}, fields({{"method", QStringLiteral("OPTIONS")}})},
    {"EmptyPostBody", "POST", QStringLiteral("/echo/empty"), "", "text/plain", {},
     fields({{"method", QStringLiteral("POST")}, {"body", QString()}})},
    {"Cookies", "GET", QStringLiteral("/echo/c"), {}, {},
     {QNetworkCookie("sid", "abc123"), QNetworkCookie("theme", "dark")},
     fields({{"cookies", QJsonObject{{QStringLiteral("sid"), QStringLiteral("abc123")},
                                     {QStringLiteral("theme"), QStringLiteral("dark")}}}})},
    {"PercentEncodedPath", "GET", QStringLiteral("/echo/%E4%B8%AD%20x"), {}, {}, {},
     fields({{"path", QStringLiteral("/echo/中 x")}})},
};

void PrintTo(const EchoCase& row, std::ostream* out)
{
    *out << row.name;
}

INSTANTIATE_TEST_SUITE_P(Verbs, EchoTable, ::testing::ValuesIn(kEchoCases),
                         [](const ::testing::TestParamInfo<EchoCase>& info) { return std::string(info.param.name); });

TEST_F(LoopbackHttpServerTest, ResponseCarriesStatusReasonHeadersAndBody)
{
    server.route("POST", QStringLiteral("/items"), [](const HttpRequest&) {
        return HttpResponse::json(QJsonArray{1, 2}, 201)
            .setStatus(201, "Made It")
            .addHeader("Set-Cookie", "a=1; Path=/")
            .addHeader("Set-Cookie", "b=2; Path=/")
            .setHeader("X-Reply", "yes\r\nInjected: no")
            .setHeader("Content-Length", "999");
    });
    const auto reply = sendAndWait(*manager, request(QStringLiteral("/items")), "POST", "{}");

    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 201);
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString(), QStringLiteral("Made It"));
    EXPECT_EQ(reply->readAll(), "[1,2]");
    const auto cookies = reply->header(QNetworkRequest::SetCookieHeader).value<QList<QNetworkCookie>>();
    ASSERT_EQ(cookies.size(), 2);
    EXPECT_EQ(cookies.at(1).name(), "b");
    // A line break in a handler's value cannot add a field, and the length is the server's.
    EXPECT_EQ(reply->rawHeader("X-Reply"), "yes  Injected: no");
    EXPECT_FALSE(reply->hasRawHeader("Injected"));
    EXPECT_EQ(reply->rawHeader("Content-Length"), "5");
}

TEST_F(LoopbackHttpServerTest, HeadAnswersTheLengthWithoutTheBody)
{
    server.route("HEAD", QStringLiteral("/file"), [](const HttpRequest&) { return HttpResponse::text(QStringLiteral("twelve bytes")); });
    server.route("GET", QStringLiteral("/after"), [](const HttpRequest&) { return HttpResponse::text(QStringLiteral("next")); });

    const auto head = sendAndWait(*manager, request(QStringLiteral("/file")), "HEAD");
    // The next answer on the same connection parses, so no stray body went out after the head.
    const auto after = sendAndWait(*manager, request(QStringLiteral("/after")), "GET");

    EXPECT_EQ(head->error(), QNetworkReply::NoError);
    EXPECT_EQ(head->rawHeader("Content-Length"), "12");
    EXPECT_TRUE(head->readAll().isEmpty());
    EXPECT_EQ(after->readAll(), "next");
    EXPECT_EQ(server.connectionCount(), 1u);
}

TEST_F(LoopbackHttpServerTest, RoutesPreferExactThenLongestPrefixThenOwnMethodThenFallback)
{
    const auto answer = [](const char* text) {
        return [text](const HttpRequest&) { return HttpResponse::text(QString::fromLatin1(text)); };
    };
    server.route("GET", QStringLiteral("/r/exact"), answer("exact"));
    server.routePrefix({}, QStringLiteral("/r/"), answer("prefix any"));
    server.routePrefix("GET", QStringLiteral("/r/"), answer("prefix get"));
    server.routePrefix({}, QStringLiteral("/r/longer/"), answer("longer"));
    server.setFallback([](const HttpRequest& request) { return HttpResponse::text(QStringLiteral("fallback ") + request.path(), 418); });

    const auto fetch = [&](const QByteArray& verb, const QString& path) -> QString {
        const auto reply = sendAndWait(*manager, request(path), verb);
        return QString::number(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt()) + u' '
            + QString::fromUtf8(reply->readAll());
    };
    EXPECT_EQ(fetch("GET", QStringLiteral("/r/exact")), QStringLiteral("200 exact"));
    EXPECT_EQ(fetch("POST", QStringLiteral("/r/exact")), QStringLiteral("200 prefix any"));
    EXPECT_EQ(fetch("GET", QStringLiteral("/r/other")), QStringLiteral("200 prefix get"));
    EXPECT_EQ(fetch("GET", QStringLiteral("/r/longer/x")), QStringLiteral("200 longer"));
    EXPECT_EQ(fetch("GET", QStringLiteral("/r")), QStringLiteral("418 fallback /r"));

    server.route("GET", QStringLiteral("/r/exact"), answer("replaced"));
    EXPECT_EQ(fetch("GET", QStringLiteral("/r/exact")), QStringLiteral("200 replaced"));
    server.removeRoute("GET", QStringLiteral("/r/exact"));
    EXPECT_EQ(fetch("GET", QStringLiteral("/r/exact")), QStringLiteral("200 prefix get"));
    server.setFallback({});
    EXPECT_EQ(fetch("GET", QStringLiteral("/none")), QStringLiteral("404 Not Found"));
}

TEST_F(LoopbackHttpServerTest, MutableHandlerKeepsItsStateAcrossRequests)
{
    server.route("GET", QStringLiteral("/next"), [count = 0](const HttpRequest&) mutable {
        return HttpResponse::text(QString::number(++count));
    });
    const auto first = sendAndWait(*manager, request(QStringLiteral("/next")), "GET");
    const auto second = sendAndWait(*manager, request(QStringLiteral("/next")), "GET");

    EXPECT_EQ(first->readAll(), "1");
    EXPECT_EQ(second->readAll(), "2");
}

TEST_F(LoopbackHttpServerTest, KeepAliveReusesOneConnectionAndTheLogRecordsEveryRequest)
{
    server.routePrefix({}, QStringLiteral("/"), echo);
    for (int i = 0; i < 3; ++i)
        sendAndWait(*manager, request(QStringLiteral("/same?i=%1").arg(i)), "GET");
    sendAndWait(*manager, request(QStringLiteral("/other")), "POST", "x");

    EXPECT_EQ(server.connectionCount(), 1u);
    EXPECT_EQ(server.requestCount(QStringLiteral("/same")), 3);
    EXPECT_EQ(server.requestCount(QStringLiteral("/other")), 1);
    EXPECT_EQ(server.totalRequestCount(), 4);
    const QList<HttpRequest> log = server.requests();
    ASSERT_EQ(log.size(), 4);
    EXPECT_EQ(log.at(2).query().queryItemValue(QStringLiteral("i")), QStringLiteral("2"));
    EXPECT_EQ(log.at(3).body(), "x");
    EXPECT_EQ(log.at(0).connectionId(), log.at(3).connectionId());
    EXPECT_EQ(log.at(0).peerAddress(), QHostAddress(QHostAddress::LocalHost));
    EXPECT_FALSE(log.at(0).isSecure());

    server.clearRequestLog();
    EXPECT_EQ(server.requestCount(QStringLiteral("/same")), 0);
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(LoopbackHttpServerTest, HandlersRunOnTheServerQueueAndMayAnswerLaterFromAnyThread)
{
    std::atomic<bool> ranOnServerQueue{false};
    server.route("GET", QStringLiteral("/later"), [&](const HttpRequest& request, HttpResponder responder) {
        ranOnServerQueue = server.queue()->isCurrent();
        const QString who = request.query().queryItemValue(QStringLiteral("who"));
        platform::DispatchQueue::global()->async([responder, who] {
            QThread::msleep(20);
            responder.respond(HttpResponse::text(QStringLiteral("hello ") + who));
        });
    });

    const auto reply = sendAndWait(*manager, request(QStringLiteral("/later?who=you")), "GET");

    EXPECT_TRUE(ranOnServerQueue.load());
    EXPECT_EQ(reply->readAll(), "hello you");
}

TEST_F(LoopbackHttpServerTest, ResponderAnswersOnceAndADroppedOneAnswers500)
{
    std::atomic<bool> secondAccepted{true};
    server.route("GET", QStringLiteral("/twice"), [&](const HttpRequest&, HttpResponder responder) {
        responder.respond(HttpResponse::text(QStringLiteral("first")));
        secondAccepted = responder.respond(HttpResponse::text(QStringLiteral("second")));
    });
    server.route("GET", QStringLiteral("/forgotten"), [](const HttpRequest&, HttpResponder) {});

    const auto twice = sendAndWait(*manager, request(QStringLiteral("/twice")), "GET");
    const auto forgotten = sendAndWait(*manager, request(QStringLiteral("/forgotten")), "GET");

    EXPECT_EQ(twice->readAll(), "first");
    EXPECT_FALSE(secondAccepted.load());
    EXPECT_EQ(forgotten->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 500);
}

// The request layer keeps idle connections by host and port: a server that got a port another
// server of the process had would be reached through the connection (and TLS trust) kept for the
// one before. Among 300 servers in turn the system hands back a closed port more often than not.
TEST_F(LoopbackHttpServerTest, NoTwoServersOfAProcessListenOnOnePort)
{
    std::set<quint16> ports{server.port()};
    for (int i = 0; i < 300; ++i) {
        LoopbackHttpServer next;
        ASSERT_TRUE(next.listen()) << next.errorString().toStdString();
        EXPECT_TRUE(ports.insert(next.port()).second) << next.port() << " was given before";
    }
}

TEST_F(LoopbackHttpServerTest, ListensOnAFreePortAndRefusesOneInUse)
{
    EXPECT_NE(server.port(), 0);
    EXPECT_EQ(server.baseUrl(), QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server.port())));
    LoopbackHttpServer second;
    EXPECT_FALSE(second.listen(server.port()));
    EXPECT_FALSE(second.errorString().isEmpty());
    EXPECT_FALSE(second.isListening());

    const QNetworkRequest toClosedPort = request(QStringLiteral("/"));
    server.close();
    EXPECT_FALSE(server.isListening());
    const auto refused = sendAndWait(*manager, toClosedPort, "GET");
    EXPECT_EQ(refused->error(), QNetworkReply::ConnectionRefusedError);
}

} // namespace
