// The benchmark-size market (--engagement-benchmark-seed: 500 deals on sale). Two things the
// market screens ask, over one kept-alive HTTPS connection, each served by the stand-in backend
// against the same answers served prepared by the loopback HTTP library with the same TLS: the
// upload of a 280 x 373 JPEG deal photo (the prepared server sinks the same bytes), and a list
// page of 10 deals. The gap is the backend's own cost, which the client's market benchmarks
// must not measure.
#include "bench/devserver/BenchBackend.h"

#include "RatioMain.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>

namespace {

using benchbackend::RawHttpsClient;

// Each upload keeps its photo, so the iterations are fixed.
constexpr int kUploads = 200;

QByteArray dealPhoto()
{
    QImage image(280, 373, QImage::Format_RGB32);
    QPainter painter(&image);
    for (int y = 0; y < image.height(); y += 8)
        painter.fillRect(0, y, image.width(), 8, QColor::fromHsv(y % 360, 120, 220));
    painter.end();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    return jpeg;
}

struct Market {
    QTemporaryDir stateFolder;
    std::unique_ptr<devserver::DevServer> server;
    RawHttpsClient client;
    QByteArray photo;
    QByteArray uploadTarget;
    QByteArray listTarget;
    QByteArray uploadRequest;
    QByteArray listRequest;
    QByteArray uploadAnswer; // the backend's answers, recorded for the prepared server
    QByteArray list;

    bool start(benchmark::State& state)
    {
        server = benchbackend::startEngagementBackend(state, stateFolder);
        if (!server || !client.connect(server->port(), server->clientSslConfiguration()))
            return false;
        const QByteArray sid = benchbackend::logInStudent(client);
        const QByteArray sidQuery = "sid=" + QUrl::toPercentEncoding(QString::fromLatin1(sid));
        photo = dealPhoto();
        uploadTarget = "/photo/upload/?" + sidQuery + "&w=280&h=373&filename=deal.jpg&filesize=" + QByteArray::number(photo.size());
        listTarget = "/deal/lists?" + sidQuery + "&unitid=1001&pagesize=10&uptime=0&downtime=0&longitude=0&latitude=0&scope=0&uid=0&status=0";
        uploadRequest = "POST " + uploadTarget + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        listRequest = "GET " + listTarget + " HTTP/1.1\r\nHost: 127.0.0.1\r\nCookie: KIVSID=" + sid + "; PHPSESSID=" + sid + "\r\n";
        uploadAnswer = client.request(uploadRequest, photo);
        list = client.request(listRequest);
        return !sid.isEmpty() && QJsonDocument::fromJson(uploadAnswer).object().contains(QStringLiteral("imgid"))
               && QJsonDocument::fromJson(list).object().value(QStringLiteral("data")).toArray().size() == 10;
    }
};

Market* market(benchmark::State& state)
{
    return benchbackend::sharedSetUp<Market>(state);
}

// A server of the backend's TLS that answers each target with the backend's recorded answer.
std::unique_ptr<loopback_http::LoopbackHttpServer> preparedServer(benchmark::State& state, Market& setup)
{
    return benchbackend::servePreparedOrSkip(state, setup.stateFolder,
                                             {{setup.uploadTarget, setup.uploadAnswer}, {setup.listTarget, setup.list}});
}

void BM_BackendPhotoUpload(benchmark::State& state)
{
    if (Market* setup = market(state))
        benchbackend::measureRequests(state, setup->client, {setup->uploadRequest}, {setup->photo});
}
BENCHMARK(BM_BackendPhotoUpload)->UseRealTime()->Unit(benchmark::kMicrosecond)->Iterations(kUploads);

void BM_PreparedPhotoUpload(benchmark::State& state)
{
    Market* setup = market(state);
    const auto prepared = setup ? preparedServer(state, *setup) : nullptr;
    if (prepared)
        benchbackend::measurePreparedRequests(state, *prepared, setup->server->clientSslConfiguration(), {setup->uploadRequest}, {setup->photo});
}
BENCHMARK(BM_PreparedPhotoUpload)->UseRealTime()->Unit(benchmark::kMicrosecond)->Iterations(kUploads);

void BM_BackendDealPage(benchmark::State& state)
{
    if (Market* setup = market(state))
        benchbackend::measureRequests(state, setup->client, {setup->listRequest});
}
BENCHMARK(BM_BackendDealPage)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_PreparedDealPage(benchmark::State& state)
{
    Market* setup = market(state);
    const auto prepared = setup ? preparedServer(state, *setup) : nullptr;
    if (prepared)
        benchbackend::measurePreparedRequests(state, *prepared, setup->server->clientSslConfiguration(), {setup->listRequest});
}
BENCHMARK(BM_PreparedDealPage)->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return benchsupport::runWithRatios(argc, argv,
                                       {{"a 280 x 373 JPEG deal photo upload, backend vs prepared sink",
                                         "BM_BackendPhotoUpload/iterations:200/real_time", "BM_PreparedPhotoUpload/iterations:200/real_time"},
                                        {"a list page of 10 deals of 500, backend vs prepared bytes", "BM_BackendDealPage/real_time",
                                         "BM_PreparedDealPage/real_time"}});
}
