// The benchmark-size microblog (--microblog-benchmark-seed: 1,000 topics by the people 张磊
// follows, every other one a forward carrying its root). Two things a client asks of it, over
// one kept-alive HTTPS connection, each served by the stand-in backend against the same
// answers served prepared by the loopback HTTP library with the same TLS: the first timeline
// page of 20 topics with their roots, and nine 1 MB picture uploads (a post's most). The gap
// is the backend's own cost, which the client's model and sending benchmarks must not measure.
#include "bench/devserver/BenchBackend.h"

#include "NoiseJpeg.h"
#include "RatioMain.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

using benchbackend::RawHttpsClient;

const QByteArray kTimeline = "/topic_api/timeline/page_size/20";
const QByteArray kUpload = "/upload_api/image";
const QByteArray kBoundary = "----tovane-bench-boundary-3kd8Zq";
constexpr int kPicturesPerPost = 9;
// A square of noise this wide is about 1 MB as a JPEG.
constexpr int kPictureSide = 590;

QByteArray microblogFields(const QByteArray& sid)
{
    return "Host: 127.0.0.1\r\nWEIBO-API-KEY: local-weibo-key\r\nWEIBO-API-SECRET: local-weibo-secret\r\nCLOUD-ID: 1\r\nWEM-SID: " + sid
         + "\r\n";
}

// The upload as the client sends it: the field "image_type" and the file part "image".
QByteArray uploadBody(const QByteArray& picture)
{
    return "--" + kBoundary + "\r\nContent-Disposition: form-data; name=\"image_type\"\r\n\r\n0\r\n--" + kBoundary
         + "\r\nContent-Disposition: form-data; name=\"image\"; filename=\"abc1700000000.jpg\"\r\n"
           "Content-Type: application/octet-stream\r\n\r\n"
         + picture + "\r\n--" + kBoundary + "--\r\n";
}

// Whether the page holds what the benchmark promises: 20 topics, the forwards with their roots.
bool fullPage(const QByteArray& body)
{
    const QJsonArray topics = QJsonDocument::fromJson(body).object().value(QStringLiteral("topics")).toArray();
    int roots = 0;
    for (const QJsonValue& entry : topics) {
        const QJsonObject root = entry.toObject().value(QStringLiteral("topic")).toObject().value(QStringLiteral("root_topic")).toObject();
        roots += root.value(QStringLiteral("exists")).toInt();
    }
    return topics.size() == 20 && roots == 10;
}

struct Microblog {
    QTemporaryDir stateFolder;
    std::unique_ptr<devserver::DevServer> server;
    RawHttpsClient client;
    QByteArray pageRequest;
    QByteArray uploadRequest;
    QList<QByteArray> uploadHeads; // nine times the upload request
    QList<QByteArray> uploads;
    QByteArray page;         // the backend's answers, recorded for the prepared server
    QByteArray uploadAnswer;

    bool start(benchmark::State& state)
    {
        devserver::DevServerOptions options;
        options.stateFolder = stateFolder.path();
        options.microblogBenchmarkSeed = true;
        server = benchbackend::startBackend(state, options);
        if (!server || !client.connect(server->port(), server->clientSslConfiguration()))
            return false;
        const QByteArray sid = benchbackend::logInStudent(client);
        pageRequest = "GET " + kTimeline + " HTTP/1.1\r\n" + microblogFields(sid);
        uploadRequest = "POST " + kUpload + " HTTP/1.1\r\n" + microblogFields(sid) + "Content-Type: multipart/form-data; boundary=" + kBoundary
                      + "\r\n";
        for (int i = 0; i < kPicturesPerPost; ++i) {
            uploadHeads.append(uploadRequest);
            uploads.append(uploadBody(noiseJpeg(kPictureSide, quint32(i + 1))));
        }
        page = client.request(pageRequest);
        uploadAnswer = client.request(uploadRequest, uploads.front());
        return !sid.isEmpty() && fullPage(page)
               && !QJsonDocument::fromJson(uploadAnswer).object().value(QStringLiteral("image_id")).toString().isEmpty();
    }
};

Microblog* microblog(benchmark::State& state)
{
    return benchbackend::sharedSetUp<Microblog>(state);
}

// A server of the backend's TLS that answers each target with the backend's recorded answer.
std::unique_ptr<loopback_http::LoopbackHttpServer> preparedServer(benchmark::State& state, Microblog& setup)
{
    const auto tls = benchbackend::backendServerTls(setup.stateFolder);
    auto prepared = tls ? benchbackend::servePrepared({{kTimeline, setup.page}, {kUpload, setup.uploadAnswer}}, *tls) : nullptr;
    if (!prepared)
        state.SkipWithError("the prepared server did not start");
    return prepared;
}

void BM_BackendTimelinePage(benchmark::State& state)
{
    if (Microblog* setup = microblog(state))
        benchbackend::measureRequests(state, setup->client, {setup->pageRequest});
}
BENCHMARK(BM_BackendTimelinePage)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_PreparedTimelinePage(benchmark::State& state)
{
    Microblog* setup = microblog(state);
    const auto prepared = setup ? preparedServer(state, *setup) : nullptr;
    if (prepared)
        benchbackend::measurePreparedRequests(state, *prepared, setup->server->clientSslConfiguration(), {setup->pageRequest});
}
BENCHMARK(BM_PreparedTimelinePage)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Each upload is kept, so the iterations are fixed: ten posts' worth is 90 MB of pictures.
void BM_BackendNineUploads(benchmark::State& state)
{
    if (Microblog* setup = microblog(state))
        benchbackend::measureRequests(state, setup->client, setup->uploadHeads, setup->uploads);
}
BENCHMARK(BM_BackendNineUploads)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_PreparedNineUploads(benchmark::State& state)
{
    Microblog* setup = microblog(state);
    const auto prepared = setup ? preparedServer(state, *setup) : nullptr;
    if (prepared)
        benchbackend::measurePreparedRequests(state, *prepared, setup->server->clientSslConfiguration(), setup->uploadHeads, setup->uploads);
}
BENCHMARK(BM_PreparedNineUploads)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return benchsupport::runWithRatios(argc, argv,
                                       {{"a timeline page of 20 topics with roots, backend vs prepared bytes",
                                         "BM_BackendTimelinePage/real_time", "BM_PreparedTimelinePage/real_time"},
                                        {"nine 1 MB picture uploads, backend vs prepared answers", "BM_BackendNineUploads/iterations:10/real_time",
                                         "BM_PreparedNineUploads/iterations:10/real_time"}});
}
