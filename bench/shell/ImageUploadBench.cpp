// A 5 MB JPEG to a loopback image service: through the image client in 300 KB blocks (one
// blocking multipart request per block, each waited for) and as one bare QNetworkAccessManager
// POST of the same bytes. The ratio is what cutting into blocks and the client's form cost.
#include "shell/image/ImageSaveNetRequest.h"

#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "loopback_http/LoopbackHttpServer.h"
#include "platform/PropertyList.h"

#include "NoiseJpeg.h"
#include "OffTheMainThread.h"
#include "RatioMain.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QEventLoop>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr qsizetype kBlockSize = 300 * 1024;

loopback_http::LoopbackHttpServer& server()
{
    static auto* s = [] {
        loopback_http::LoopbackHttpServer::Options options;
        options.keepRequestLog = false;
        auto* created = new loopback_http::LoopbackHttpServer(options);
        created->route("POST", QStringLiteral("/files"), [](const loopback_http::HttpRequest& request) {
            return loopback_http::HttpResponse::json(QJsonObject{
                {QStringLiteral("size"), request.body().size()}, {QStringLiteral("fid"), 1}, {QStringLiteral("status"), 2}});
        });
        if (!created->listen())
            std::abort();
        return created;
    }();
    return *s;
}

// Noise, which JPEG cannot shrink: about 5 MB.
const QByteArray& picture()
{
    static const QByteArray jpeg = noiseJpeg(1600, 5);
    return jpeg;
}

void BM_ImageClientBlocks(benchmark::State& state)
{
    const QByteArray& jpeg = picture();
    UploadImageParam param;
    param.md5 = QString::fromLatin1(QCryptographicHash::hash(jpeg, QCryptographicHash::Md5).toHex());
    param.fileSize = std::uint64_t(jpeg.size());
    param.fileName = param.md5 + QStringLiteral(".jpg");
    param.imageBlockCount = std::uint64_t((jpeg.size() + kBlockSize - 1) / kBlockSize);
    for (auto _ : state) {
        bool ok = true;
        runOffTheMainThread([&] {
            for (std::uint64_t seq = 1; seq <= param.imageBlockCount && ok; ++seq) {
                param.imageBlockSeq = seq;
                param.offset = (seq - 1) * kBlockSize;
                param.imageBlockData = jpeg.mid(qsizetype(param.offset), kBlockSize);
                std::optional<platform::Error> error;
                ok = ImageSaveNetRequest::upLoadImageSynchronousWithParamModel(param, {}, &error).has_value();
            }
        });
        if (!ok)
            state.SkipWithError("a block failed");
    }
    state.SetBytesProcessed(state.iterations() * jpeg.size());
}
BENCHMARK(BM_ImageClientBlocks)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_BareAccessManagerPost(benchmark::State& state)
{
    const QByteArray& jpeg = picture();
    QNetworkAccessManager manager;
    QNetworkRequest request(server().url(QStringLiteral("/files")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("image/jpeg"));
    for (auto _ : state) {
        QEventLoop loop;
        QNetworkReply* reply = manager.post(request, jpeg);
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        if (reply->error() != QNetworkReply::NoError)
            state.SkipWithError("the POST failed");
        reply->deleteLater();
    }
    state.SetBytesProcessed(state.iterations() * jpeg.size());
}
BENCHMARK(BM_BareAccessManagerPost)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The image client reads its base URL from the configuration: one naming the loopback server.
    QTemporaryDir folder;
    const QString configuration = folder.filePath(QStringLiteral("SysConfig.plist"));
    const QVariantMap node{{QStringLiteral("MIDDLE_WARE_API_URL"),
                            QVariantMap{{QStringLiteral("file_system_url"), server().url(QString()).toString()}}}};
    if (!platform::PropertyList::writeFile(configuration,
                                           QVariantMap{{QStringLiteral("selectNode"), QStringLiteral("BENCH")},
                                                       {QStringLiteral("BENCH"), node}},
                                           platform::PropertyListFormat::Xml))
        return 1;
    ZqBaseFileConfigManager::useConfigurationFile(configuration);
    return benchsupport::runWithRatios(argc, argv,
                                       {{"5 MB JPEG, image client in 300 KB blocks vs one bare QNetworkAccessManager POST",
                                         "BM_ImageClientBlocks/real_time", "BM_BareAccessManagerPost/real_time"}});
}
