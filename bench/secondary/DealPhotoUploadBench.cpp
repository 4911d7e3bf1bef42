// The deal photo's upload over loopback TLS: a 280 x 373 JPEG at quality 100 streamed from its
// saved file by the market's request manager (on a thread of its own, as the editor runs it),
// against a bare QNetworkAccessManager POST of the same bytes from memory. Each case also
// reports how much the process's peak resident memory grew while it ran (the streamed case
// runs first, so its growth is not hidden by the other's).
#include "secondary/net/SecondaryNetRequestManager.h"

#include "foundation/network/TrustedCertificates.h"
#include "loopback_http/LoopbackHttpServer.h"
#include "loopback_http/TestCertificateAuthority.h"

#include "OffTheMainThread.h"
#include "RatioMain.h"

#include <QCoreApplication>
#include <QBuffer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace {

constexpr int kUploads = 20;

// The process's peak resident memory, in kB (VmHWM).
long peakResidentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return 0;
}

const loopback_http::TestCertificateAuthority& authority()
{
    static const auto ca = loopback_http::TestCertificateAuthority::create();
    return ca;
}

loopback_http::LoopbackHttpServer& server()
{
    static auto* s = [] {
        loopback_http::LoopbackHttpServer::Options options;
        options.keepRequestLog = false;
        options.tls = authority().serverConfiguration();
        auto* created = new loopback_http::LoopbackHttpServer(options);
        created->route("POST", QStringLiteral("/photo/upload/"), [](const loopback_http::HttpRequest& request) {
            return loopback_http::HttpResponse::json(QJsonObject{{QStringLiteral("imgid"), qint64(request.body().size())}});
        });
        if (!created->listen())
            std::abort();
        TrustedCertificates::addCACertificates({authority().caCertificate()});
        return created;
    }();
    return *s;
}

// The editor's photo: 280 x 373 of a soft gradient with noise, at quality 100.
const QByteArray& photoJpeg()
{
    static const QByteArray bytes = [] {
        QImage image(280, 373, QImage::Format_RGB32);
        QRandomGenerator random(7);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb(x * 255 / 280, y * 255 / 373, int(random.bounded(256))));
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG", 100);
        return jpeg;
    }();
    return bytes;
}

void BM_StreamedUpload(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("_Vexo_ip_bench.jpg"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(photoJpeg()) != photoJpeg().size())
        std::abort();
    file.close();
    SecondaryNetRequestManager manager(QStringLiteral("127.0.0.1:%1").arg(server().port()));
    const QVariantMap param{{QStringLiteral("sid"), QStringLiteral("bench")}, {QStringLiteral("width"), 280},
                            {QStringLiteral("height"), 373},           {QStringLiteral("filename"), QStringLiteral("_Vexo_ip_bench.jpg")},
                            {QStringLiteral("filesize"), photoJpeg().size()}, {QStringLiteral("imgPath"), path}};
    const long before = peakResidentKb();
    for (auto _ : state) {
        runOffTheMainThread([&] {
            for (int i = 0; i < kUploads; ++i) {
                if (manager.uploadDealPhotoWithParam(param)->dwRetCode() != 200)
                    state.SkipWithError("an upload failed");
            }
        });
    }
    state.counters["peak_rss_growth_kB"] = double(peakResidentKb() - before);
    state.counters["jpeg_kB"] = double(photoJpeg().size()) / 1024;
}
BENCHMARK(BM_StreamedUpload)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_BareAccessManagerUpload(benchmark::State& state)
{
    QNetworkAccessManager manager;
    QNetworkRequest request(server().url(QStringLiteral("/photo/upload/?sid=bench&w=280&h=373")));
    request.setSslConfiguration(TrustedCertificates::sslConfiguration());
    request.setHeader(QNetworkRequest::ContentLengthHeader, photoJpeg().size());
    const long before = peakResidentKb();
    for (auto _ : state) {
        for (int i = 0; i < kUploads; ++i) {
            QEventLoop loop;
            QNetworkReply* reply = manager.sendCustomRequest(request, "POST", photoJpeg());
            QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
            loop.exec();
            if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200)
                state.SkipWithError("an upload failed");
            reply->deleteLater();
        }
    }
    state.counters["peak_rss_growth_kB"] = double(peakResidentKb() - before);
}
BENCHMARK(BM_BareAccessManagerUpload)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    server(); // listening, and its authority trusted, before the first case
    return benchsupport::runWithRatios(argc, argv,
                                       {{"20 deal photo uploads, streamed from the file vs a bare POST from memory",
                                         "BM_StreamedUpload/real_time", "BM_BareAccessManagerUpload/real_time"}});
}
