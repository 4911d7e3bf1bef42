// One page of the benchmark-size forum (--forum-benchmark-seed): 50 posts of a community, each
// with its 2 newest floors and their 2 newest comments, as the square asks for them. Served by
// the stand-in backend against the same bytes served prepared by the loopback HTTP library
// with the same TLS: the backend's own cost, which the forum SDK's mapping benchmark must not
// measure (it serves recorded pages). The square's index of the same seed (its hot posts,
// communities and teams) is measured the same way.
#include "bench/devserver/BenchBackend.h"

#include "loopback_http/LoopbackHttpServer.h"

#include "RatioMain.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

using benchbackend::RawHttpsClient;

const QByteArray kPage = "/mg/api/aid/posts_list/region_type/16/region_id/2001/post_type/2/replys/2/size/50";

// The page's request with the forum's seven identity fields of 张磊's session.
QByteArray pageRequest(const QByteArray& sid)
{
    return "GET " + kPage + " HTTP/1.1\r\n" + benchbackend::forumIdentityFields(sid);
}

// The square's index with 张磊's session cookie.
QByteArray indexRequest(const QByteArray& sid)
{
    return "GET /api/square/index HTTP/1.1\r\nHost: 127.0.0.1\r\nCookie: KIVSID=" + sid + "; PHPSESSID=" + sid + "\r\n";
}

bool fullIndex(const QByteArray& body)
{
    const QJsonObject index = QJsonDocument::fromJson(body).object();
    return !index.value(QStringLiteral("communities")).toArray().isEmpty() && !index.value(QStringLiteral("teams")).toArray().isEmpty()
           && !index.value(QStringLiteral("posts")).toArray().isEmpty();
}

// Whether the page holds what the benchmark promises: 50 posts of 2 floors of 2 comments.
bool fullPage(const QByteArray& body)
{
    const QJsonArray posts = QJsonDocument::fromJson(body).object().value(QStringLiteral("data")).toArray();
    if (posts.size() != 50)
        return false;
    for (const auto& post : posts) {
        const QJsonArray floors = post.toObject().value(QStringLiteral("post_info")).toArray();
        if (floors.size() != 2)
            return false;
        for (const auto& floor : floors)
            if (floor.toObject().value(QStringLiteral("reply_info")).toArray().size() != 2)
                return false;
    }
    return true;
}

struct PageSetup {
    QTemporaryDir stateFolder;
    std::unique_ptr<devserver::DevServer> server;
    RawHttpsClient client;
    QByteArray request;

    bool start(benchmark::State& state, bool squareIndex = false)
    {
        server = benchbackend::startBackend(state, stateFolder, {}, true);
        if (!server || !client.connect(server->port(), server->clientSslConfiguration()))
            return false;
        const QByteArray sid = benchbackend::logInStudent(client);
        request = squareIndex ? indexRequest(sid) : pageRequest(sid);
        const QByteArray first = client.request(request);
        return !sid.isEmpty() && (squareIndex ? fullIndex(first) : fullPage(first));
    }
};

void BM_BackendPage(benchmark::State& state, bool squareIndex)
{
    PageSetup setup;
    if (!setup.start(state, squareIndex)) {
        state.SkipWithError("the backend, the login or the page failed");
        return;
    }
    benchbackend::measureRequests(state, setup.client, {setup.request});
}
BENCHMARK_CAPTURE(BM_BackendPage, forum, false)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BackendPage, square, true)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_PreparedPage(benchmark::State& state, bool squareIndex)
{
    PageSetup setup;
    const auto tls = setup.start(state, squareIndex) ? benchbackend::backendServerTls(setup.stateFolder) : std::nullopt;
    if (!tls) {
        state.SkipWithError("the backend, the login or its certificate failed");
        return;
    }
    // The backend's answer, recorded once and then served as it is.
    const QByteArray body = setup.client.request(setup.request);
    loopback_http::LoopbackHttpServer::Options options;
    options.tls = *tls;
    options.keepRequestLog = false;
    loopback_http::LoopbackHttpServer prepared(options);
    prepared.setFallback([body](const loopback_http::HttpRequest&) {
        return loopback_http::HttpResponse::bytes(body, "application/json");
    });
    RawHttpsClient client;
    if (!prepared.listen() || !client.connect(prepared.port(), setup.server->clientSslConfiguration())) {
        state.SkipWithError("the prepared server did not start");
        return;
    }
    benchbackend::measureRequests(state, client, {setup.request});
}
BENCHMARK_CAPTURE(BM_PreparedPage, forum, false)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PreparedPage, square, true)->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return benchsupport::runWithRatios(argc, argv,
                                       {{"a forum page of 50 posts, backend vs prepared bytes", "BM_BackendPage/forum/real_time",
                                         "BM_PreparedPage/forum/real_time"},
                                        {"the square's index, backend vs prepared bytes", "BM_BackendPage/square/real_time",
                                         "BM_PreparedPage/square/real_time"}});
}
