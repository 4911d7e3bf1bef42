// 200 sequential GETs on loopback: through the REST request manager (queue, serializers, JSON
// parsing, the hop back to the main queue) and through a bare QNetworkAccessManager on the
// main thread reading the same bytes. The ratio is the manager's per-request overhead.
// Then 20 sequential POSTs of a form body of 1 KB and of 64 KB, the same two ways: what a
// request with a body costs (a body over 16 KB leaves Qt's HTTP thread in more than one write).
#include "foundation/network/BaseHTTPRequestOperationManager.h"

#include "loopback_http/LoopbackHttpServer.h"

#include "RatioMain.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <benchmark/benchmark.h>

namespace {

constexpr int kRequests = 200;

loopback_http::LoopbackHttpServer& server()
{
    static auto* s = [] {
        loopback_http::LoopbackHttpServer::Options options;
        options.keepRequestLog = false;
        auto* created = new loopback_http::LoopbackHttpServer(options);
        created->route("GET", QStringLiteral("/api/item"), [](const loopback_http::HttpRequest&) {
            return loopback_http::HttpResponse::json(QJsonObject{{QStringLiteral("id"), 9007199254740993LL},
                                                                 {QStringLiteral("title"), QStringLiteral("校园新闻")}});
        });
        created->route("POST", QStringLiteral("/api/echo"), [](const loopback_http::HttpRequest& request) {
            return loopback_http::HttpResponse::json(QJsonObject{{QStringLiteral("length"), qint64(request.body().size())}});
        });
        if (!created->listen())
            std::abort();
        return created;
    }();
    return *s;
}

void BM_ManagerGets(benchmark::State& state)
{
    BaseHTTPRequestOperationManager manager(server().url(QStringLiteral("/api/")));
    for (auto _ : state) {
        for (int i = 0; i < kRequests; ++i) {
            QEventLoop loop;
            bool ok = false;
            manager.GET(QStringLiteral("item"), {},
                        [&](const HTTPRequestOperation::Ptr&, const QVariant& object) {
                            ok = object.toMap().contains(QStringLiteral("id"));
                            loop.quit();
                        },
                        [&](const HTTPRequestOperation::Ptr&, const platform::Error&) { loop.quit(); });
            loop.exec();
            if (!ok)
                state.SkipWithError("a request failed");
        }
    }
}
BENCHMARK(BM_ManagerGets)->UseRealTime();

void BM_BareAccessManagerGets(benchmark::State& state)
{
    QNetworkAccessManager manager;
    const QUrl url = server().url(QStringLiteral("/api/item"));
    for (auto _ : state) {
        for (int i = 0; i < kRequests; ++i) {
            QEventLoop loop;
            QNetworkReply* reply = manager.get(QNetworkRequest(url));
            QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
            loop.exec();
            if (reply->readAll().isEmpty())
                state.SkipWithError("a request failed");
            reply->deleteLater();
        }
    }
}
BENCHMARK(BM_BareAccessManagerGets)->UseRealTime();

constexpr int kPosts = 20;

// A form body of about `bytes`.
QString formValue(qint64 bytes)
{
    return QString(bytes - 5, QLatin1Char('x'));
}

void BM_ManagerPosts(benchmark::State& state)
{
    BaseHTTPRequestOperationManager manager(server().url(QStringLiteral("/api/")));
    const QVariantMap parameters{{QStringLiteral("data"), formValue(state.range(0))}};
    for (auto _ : state) {
        for (int i = 0; i < kPosts; ++i) {
            QEventLoop loop;
            bool ok = false;
            manager.POST(QStringLiteral("echo"), parameters,
                         [&](const HTTPRequestOperation::Ptr&, const QVariant& object) {
                             ok = object.toMap().value(QStringLiteral("length")).toLongLong() >= state.range(0);
                             loop.quit();
                         },
                         [&](const HTTPRequestOperation::Ptr&, const platform::Error&) { loop.quit(); });
            loop.exec();
            if (!ok)
                state.SkipWithError("a request failed");
        }
    }
}
BENCHMARK(BM_ManagerPosts)->Arg(1024)->Arg(65536)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_BareAccessManagerPosts(benchmark::State& state)
{
    QNetworkAccessManager manager;
    QNetworkRequest request(server().url(QStringLiteral("/api/echo")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    const QByteArray body = "data=" + formValue(state.range(0)).toLatin1();
    for (auto _ : state) {
        for (int i = 0; i < kPosts; ++i) {
            QEventLoop loop;
            QNetworkReply* reply = manager.post(request, body);
            QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
            loop.exec();
            if (reply->readAll().isEmpty())
                state.SkipWithError("a request failed");
            reply->deleteLater();
        }
    }
}
BENCHMARK(BM_BareAccessManagerPosts)->Arg(1024)->Arg(65536)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return benchsupport::runWithRatios(argc, argv,
                                       {{"200 GETs, request manager vs bare QNetworkAccessManager",
                                         "BM_ManagerGets/real_time", "BM_BareAccessManagerGets/real_time"},
                                        {"20 POSTs of 1 KB, request manager vs bare QNetworkAccessManager",
                                         "BM_ManagerPosts/1024/real_time", "BM_BareAccessManagerPosts/1024/real_time"},
                                        {"20 POSTs of 64 KB, request manager vs bare QNetworkAccessManager",
                                         "BM_ManagerPosts/65536/real_time", "BM_BareAccessManagerPosts/65536/real_time"}});
}
