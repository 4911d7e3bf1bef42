#include "RestFixture.h"

#include "foundation/network/URLErrors.h"
#include "testsupport/TempDir.h"

#include <QFile>

#include <QJsonArray>
#include <QJsonDocument>

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

namespace {

// Answers every request with what it saw: method, path, query and body.
HttpResponse echo(const HttpRequest& request)
{
    QJsonObject seen{{QStringLiteral("method"), QString::fromLatin1(request.method())},
                     {QStringLiteral("path"), request.path()},
                     {QStringLiteral("query"), request.query().toString(QUrl::FullyDecoded)},
                     {QStringLiteral("body"), QString::fromUtf8(request.body())},
                     {QStringLiteral("contentType"), QString::fromLatin1(request.header("Content-Type"))}};
    return HttpResponse::json(seen);
}

} // namespace

class RequestManager : public RestFixture {};

TEST_F(RequestManager, EveryVerbSendsItsParametersWhereTheyBelong)
{
    server->routePrefix({}, QStringLiteral("/api/"), echo);
    const QVariantMap parameters{{QStringLiteral("uid"), qlonglong(9007199254740993)}, {QStringLiteral("name"), QStringLiteral("李 雷")}};
    using Verb = std::function<HTTPRequestOperation::Ptr(BaseHTTPRequestOperationManager&, Outcome&)>;
    struct Row {
        const char* method;
        Verb call;
        bool inQuery;
    };
    const QString path = QStringLiteral("items/list");
    const Row rows[] = {
        {"GET", [&](auto& m, Outcome& o) { return m.GET(path, parameters, o.success(), o.failure()); }, true},
        {"DELETE", [&](auto& m, Outcome& o) { return m.DELETE(path, parameters, o.success(), o.failure()); }, true},
        {"POST", [&](auto& m, Outcome& o) { return m.POST(path, parameters, o.success(), o.failure()); }, false},
        {"PUT", [&](auto& m, Outcome& o) { return m.PUT(path, parameters, o.success(), o.failure()); }, false},
        {"PATCH", [&](auto& m, Outcome& o) { return m.PATCH(path, parameters, o.success(), o.failure()); }, false},
    };
    for (const Row& row : rows) {
        Outcome outcome;
        row.call(*manager, outcome);
        ASSERT_TRUE(waitFor(outcome.ended())) << row.method;
        ASSERT_TRUE(outcome.succeeded) << row.method;
        EXPECT_TRUE(outcome.onMainThread) << row.method;
        const QVariantMap seen = outcome.object.toMap();
        EXPECT_EQ(seen.value(QStringLiteral("method")).toString(), QString::fromLatin1(row.method));
        EXPECT_EQ(seen.value(QStringLiteral("path")).toString(), QStringLiteral("/api/items/list"));
        if (row.inQuery) {
            EXPECT_EQ(seen.value(QStringLiteral("query")).toString(), QStringLiteral("name=李 雷&uid=9007199254740993")) << row.method;
            EXPECT_EQ(seen.value(QStringLiteral("body")).toString(), QString()) << row.method;
        } else {
            EXPECT_EQ(seen.value(QStringLiteral("contentType")).toString(), QStringLiteral("application/json")) << row.method;
            const QVariantMap body = QJsonDocument::fromJson(seen.value(QStringLiteral("body")).toString().toUtf8()).toVariant().toMap();
            EXPECT_EQ(body.value(QStringLiteral("uid")).toLongLong(), 9007199254740993LL) << row.method;
            EXPECT_EQ(body.value(QStringLiteral("name")).toString(), QStringLiteral("李 雷")) << row.method;
        }
    }
}

TEST_F(RequestManager, HeadGivesTheOperationOnly)
{
    server->route("HEAD", QStringLiteral("/api/ping"), [](const HttpRequest&) {
        return HttpResponse(200).setHeader("Content-Type", "application/json").setHeader("X-Seen", "1");
    });
    std::atomic<bool> done{false};
    HTTPRequestOperation::Ptr seen;
    manager->HEAD(QStringLiteral("ping"), {}, [&](const HTTPRequestOperation::Ptr& op) {
        seen = op;
        done = true;
    }, nullptr);
    ASSERT_TRUE(waitFor(done));
    ASSERT_TRUE(seen->response());
    EXPECT_EQ(seen->response()->statusCode, 200);
    EXPECT_EQ(seen->response()->valueForHTTPHeaderField(QStringLiteral("x-seen")), QStringLiteral("1"));
}

TEST_F(RequestManager, PathsResolveBelowTheBaseFolder)
{
    server->routePrefix({}, QStringLiteral("/"), echo);
    struct Row {
        QString path;
        QString expected;
    };
    const Row rows[] = {
        {QStringLiteral("square/index"), QStringLiteral("/api/square/index")},
        {QStringLiteral("/root/x"), QStringLiteral("/root/x")},
        {server->url(QStringLiteral("/elsewhere")).toString(), QStringLiteral("/elsewhere")},
    };
    for (const Row& row : rows) {
        Outcome outcome;
        manager->GET(row.path, {}, outcome.success(), outcome.failure());
        ASSERT_TRUE(waitFor(outcome.ended())) << row.path.toStdString();
        EXPECT_EQ(outcome.object.toMap().value(QStringLiteral("path")).toString(), row.expected);
    }
}

TEST_F(RequestManager, HeaderBlockSeesTheSerializersFieldsAndDecidesWhatIsSent)
{
    server->route("POST", QStringLiteral("/api/headers"), [](const HttpRequest& request) {
        QJsonObject fields;
        for (const auto& [name, value] : request.headers().fields())
            fields.insert(QString::fromLatin1(name).toLower(), QString::fromUtf8(value));
        return HttpResponse::json(fields);
    });
    HTTPHeaderFields given;
    Outcome outcome;
    manager->POST(QStringLiteral("headers"), QVariantMap{{QStringLiteral("a"), 1}},
                  [&](const HTTPHeaderFields& fields) {
                      given = fields;
                      return HTTPHeaderFields{{QStringLiteral("Cookie"), QStringLiteral("KIVSID=k; PHPSESSID=p")},
                                              {QStringLiteral("Content-Type"), QStringLiteral("application/json")}};
                  },
                  outcome.success(), outcome.failure());
    ASSERT_TRUE(waitFor(outcome.ended()));
    EXPECT_EQ(given.value(QStringLiteral("Content-Type")), QStringLiteral("application/json"));
    EXPECT_TRUE(given.contains(QStringLiteral("Accept-Language")));
    const QVariantMap sent = outcome.object.toMap();
    EXPECT_EQ(sent.value(QStringLiteral("cookie")).toString(), QStringLiteral("KIVSID=k; PHPSESSID=p"));
    // The network stack may add its own Accept-Language; the serializer's is not sent.
    EXPECT_NE(sent.value(QStringLiteral("accept-language")), given.value(QStringLiteral("Accept-Language")));

    Outcome bare;
    manager->POST(QStringLiteral("headers"), {}, [](const HTTPHeaderFields&) { return HTTPHeaderFields(); },
                  bare.success(), bare.failure());
    ASSERT_TRUE(waitFor(bare.ended()));
    const QVariantMap sentBare = bare.object.toMap();
    EXPECT_NE(sentBare.value(QStringLiteral("accept-language")), given.value(QStringLiteral("Accept-Language")));
    EXPECT_FALSE(sentBare.contains(QStringLiteral("cookie")));
    EXPECT_FALSE(sentBare.value(QStringLiteral("user-agent")).toString().contains(QStringLiteral("Scale/2.00")));
}

TEST_F(RequestManager, CookiesAreNeverHandledAutomatically)
{
    server->route("GET", QStringLiteral("/api/login"), [](const HttpRequest&) {
        return HttpResponse::json(QJsonObject{}).addHeader("Set-Cookie", "PHPSESSID=secret; Path=/");
    });
    server->route("GET", QStringLiteral("/api/next"), [](const HttpRequest& request) {
        return HttpResponse::json(QJsonObject{{QStringLiteral("cookie"), QString::fromLatin1(request.header("Cookie"))}});
    });
    Outcome login;
    manager->GET(QStringLiteral("login"), {}, login.success(), login.failure());
    ASSERT_TRUE(waitFor(login.ended()));
    EXPECT_EQ(login.operation->response()->valueForHTTPHeaderField(QStringLiteral("Set-Cookie")), QStringLiteral("PHPSESSID=secret; Path=/"));
    Outcome next;
    manager->GET(QStringLiteral("next"), {}, next.success(), next.failure());
    ASSERT_TRUE(waitFor(next.ended()));
    EXPECT_EQ(next.object.toMap().value(QStringLiteral("cookie")).toString(), QString());
}

TEST_F(RequestManager, UnacceptableRepliesFailWithTheParsedBodyKept)
{
    server->route("GET", QStringLiteral("/api/missing"), [](const HttpRequest&) {
        return HttpResponse::json(QJsonObject{{QStringLiteral("err_msg"), QStringLiteral("没有")}}, 404);
    });
    server->route("GET", QStringLiteral("/api/html"), [](const HttpRequest&) {
        return HttpResponse::bytes("<html></html>", "text/html");
    });
    server->route("GET", QStringLiteral("/api/broken"), [](const HttpRequest&) {
        return HttpResponse::bytes("{\"a\":", "application/json");
    });
    struct Row {
        QString path;
        QString domain;
        qint64 code;
    };
    const Row rows[] = {
        {QStringLiteral("missing"), HTTPResponseSerializer::kErrorDomain, URLErrors::BadServerResponse},
        {QStringLiteral("html"), HTTPResponseSerializer::kErrorDomain, URLErrors::CannotDecodeContentData},
        {QStringLiteral("broken"), JSONResponseSerializer::kParseErrorDomain, JSONResponseSerializer::kParseErrorCode},
    };
    for (const Row& row : rows) {
        Outcome outcome;
        manager->GET(row.path, {}, outcome.success(), outcome.failure());
        ASSERT_TRUE(waitFor(outcome.ended())) << row.path.toStdString();
        ASSERT_TRUE(outcome.failed) << row.path.toStdString();
        EXPECT_EQ(outcome.error->domain, row.domain) << row.path.toStdString();
        EXPECT_EQ(outcome.error->code, row.code) << row.path.toStdString();
    }
    Outcome missing;
    manager->GET(QStringLiteral("missing"), {}, missing.success(), missing.failure());
    ASSERT_TRUE(waitFor(missing.ended()));
    EXPECT_EQ(missing.operation->responseObject().toMap().value(QStringLiteral("err_msg")).toString(), QStringLiteral("没有"));
    EXPECT_EQ(missing.error->localizedDescription(), QStringLiteral("Request failed: not found (404)"));
}

TEST_F(RequestManager, DownloadGivesTheRawBytes)
{
    const QByteArray body = QJsonDocument(QJsonObject{{QStringLiteral("x"), 1}}).toJson(QJsonDocument::Compact);
    server->route("GET", QStringLiteral("/api/file"), [&](const HttpRequest&) { return HttpResponse::bytes(body, "application/json"); });
    Outcome outcome;
    std::atomic<qint64> progressed{0};
    manager->DOWNLOAD(QStringLiteral("file"), {}, [&](qint64, qint64 total, qint64) { progressed = total; },
                      outcome.success(), outcome.failure());
    ASSERT_TRUE(waitFor(outcome.ended()));
    ASSERT_TRUE(outcome.succeeded);
    EXPECT_EQ(outcome.object.toByteArray(), body);
    EXPECT_TRUE(eventually([&] { return progressed.load() == body.size(); }));
}

TEST_F(RequestManager, MultipartPostCarriesFieldsAndFiles)
{
    server->route("POST", QStringLiteral("/api/upload"), [](const HttpRequest& request) {
        return HttpResponse::json(QJsonObject{{QStringLiteral("type"), QString::fromLatin1(request.header("Content-Type"))},
                                              {QStringLiteral("body"), QString::fromLatin1(request.body())}});
    });
    Outcome outcome;
    std::atomic<qint64> uploaded{0};
    manager->POST(QStringLiteral("upload"), QVariantMap{{QStringLiteral("offset"), 0}},
                  [](MultipartFormData& form) {
                      form.appendPartWithFileData(QByteArrayLiteral("PNGDATA"), QStringLiteral("file"), QStringLiteral("a.png"), QStringLiteral("image/png"));
                  },
                  [&](qint64, qint64 total, qint64) { uploaded = total; }, outcome.success(), outcome.failure());
    ASSERT_TRUE(waitFor(outcome.ended()));
    const QVariantMap seen = outcome.object.toMap();
    EXPECT_TRUE(seen.value(QStringLiteral("type")).toString().startsWith(QStringLiteral("multipart/form-data; boundary=")));
    const QString body = seen.value(QStringLiteral("body")).toString();
    EXPECT_TRUE(body.contains(QStringLiteral("Content-Disposition: form-data; name=\"offset\"\r\n\r\n0\r\n")));
    EXPECT_TRUE(body.contains(QStringLiteral("name=\"file\"; filename=\"a.png\"\r\nContent-Type: image/png\r\n\r\nPNGDATA\r\n")));
    EXPECT_TRUE(eventually([&] { return uploaded.load() > 0; }));
}

TEST_F(RequestManager, AFileBodyStreamsTheFileWithItsLengthAndNoContentType)
{
    server->route("POST", QStringLiteral("/api/raw"), [](const HttpRequest& request) {
        return HttpResponse::json(QJsonObject{{QStringLiteral("type"), QString::fromLatin1(request.header("Content-Type"))},
                                              {QStringLiteral("length"), QString::fromLatin1(request.header("Content-Length"))},
                                              {QStringLiteral("body"), QString::fromLatin1(request.body().toBase64())}});
    });
    testsupport::TempDir folder;
    QByteArray bytes(300 * 1024, '\0');
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7);
    const QString path = folder.filePath(QStringLiteral("photo.jpg"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    struct Case {
        const char* name;
        QString file;
        bool sent;
    } const cases[] = {
        {"a file", path, true},
        {"a missing file", folder.filePath(QStringLiteral("gone.jpg")), false},
    };
    for (const Case& c : cases) {
        HTTPRequest request;
        request.method = QStringLiteral("POST");
        request.url = server->url(QStringLiteral("/api/raw"));
        request.bodyFilePath = c.file;
        std::optional<platform::Error> error;
        HTTPRequestOperation::Ptr operation;
        offMainThread([&] { operation = manager->HTTPRequestOperationWithRequestSynchronous(request, &error); });
        if (!c.sent) {
            ASSERT_TRUE(error) << c.name;
            EXPECT_EQ(error->code, URLErrors::FileDoesNotExist) << c.name;
            continue;
        }
        ASSERT_FALSE(error) << c.name;
        const QVariantMap seen = operation->responseObject().toMap();
        EXPECT_EQ(seen.value(QStringLiteral("type")).toString(), QString()) << c.name;
        EXPECT_EQ(seen.value(QStringLiteral("length")).toString(), QString::number(bytes.size())) << c.name;
        EXPECT_EQ(QByteArray::fromBase64(seen.value(QStringLiteral("body")).toString().toLatin1()), bytes) << c.name;
    }
}

TEST_F(RequestManager, SecureBaseUrlChangesTheSchemeOnly)
{
    EXPECT_EQ(BaseHTTPRequestOperationManager(QUrl(QStringLiteral("http://h.edu/httpapi/"))).secureBaseURL(),
              QUrl(QStringLiteral("https://h.edu/httpapi/")));
    EXPECT_EQ(BaseHTTPRequestOperationManager(QUrl(QStringLiteral("https://h.edu/x"))).secureBaseURL(),
              QUrl(QStringLiteral("https://h.edu/x/")));
    EXPECT_TRUE(BaseHTTPRequestOperationManager().secureBaseURL().isEmpty());
    EXPECT_EQ(BaseHTTPRequestOperationManager::baseURLFromHost(QStringLiteral("portal.h.edu")), QUrl(QStringLiteral("https://portal.h.edu")));
    EXPECT_EQ(BaseHTTPRequestOperationManager::baseURLFromHost(QStringLiteral("http://a")), QUrl(QStringLiteral("http://a")));
}

TEST_F(RequestManager, ARequestThatCannotBeBuiltFailsThroughTheFailureBlock)
{
    BaseHTTPRequestOperationManager bare;
    Outcome outcome;
    bare.GET(QStringLiteral("no scheme at all"), {}, outcome.success(), outcome.failure());
    ASSERT_TRUE(waitFor(outcome.ended()));
    ASSERT_TRUE(outcome.failed);
    EXPECT_EQ(outcome.error->code, URLErrors::BadURL);
}
