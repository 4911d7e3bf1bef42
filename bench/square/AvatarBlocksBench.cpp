// A 2 MB community avatar to a loopback square server: through the picture uploader in blocks
// of 307,200 bytes (one blocking multipart request per block, each waited for, the block's bytes
// travelling as a form field and as the file part) and as one bare multipart POST of the same
// bytes. Prints the time ratio and the bytes each way put on the wire (about twice: every block
// travels twice).
#include "square/service/ServiceSendImageManager.h"

#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "platform/PropertyList.h"

#include "loopback_http/LoopbackHttpServer.h"

#include "NoiseJpeg.h"
#include "OffTheMainThread.h"
#include "RatioMain.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHttpMultiPart>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <atomic>

namespace {

std::atomic<qint64> g_bytesReceived{0};

loopback_http::LoopbackHttpServer& server()
{
    static auto* s = [] {
        loopback_http::LoopbackHttpServer::Options options;
        options.keepRequestLog = false;
        auto* created = new loopback_http::LoopbackHttpServer(options);
        // Every block is taken; the key comes with each answer, so the last block's ends it.
        const auto answer = [](const loopback_http::HttpRequest& request) {
            g_bytesReceived += request.body().size();
            return loopback_http::HttpResponse::json(
                QJsonObject{{QStringLiteral("code"), 200}, {QStringLiteral("ticket"), QStringLiteral("t")},
                            {QStringLiteral("fkey"), QStringLiteral("k")}});
        };
        created->route("POST", QStringLiteral("/life/api/community/request/avatars"), answer);
        created->route("POST", QStringLiteral("/bare"), answer);
        if (!created->listen())
            std::abort();
        return created;
    }();
    return *s;
}

// Noise at JPEG quality 100, cut to 2 MB (the uploader does not look inside the bytes).
const QByteArray& avatar()
{
    static const QByteArray jpeg = noiseJpeg(1100, 5).left(2 * 1024 * 1024);
    return jpeg;
}

void BM_AvatarBlocks(benchmark::State& state)
{
    const QByteArray& jpeg = avatar();
    g_bytesReceived = 0;
    for (auto _ : state) {
        std::optional<QString> key;
        runOffTheMainThread([&] {
            std::optional<platform::Error> error;
            key = ServiceSendImageManager::sendCommunityAvatarData(jpeg, QSizeF(1100, 1100), 0, &error);
        });
        if (!key)
            state.SkipWithError("the upload failed");
    }
    state.counters["wire_bytes"] = benchmark::Counter(double(g_bytesReceived) / double(state.iterations()));
    state.SetBytesProcessed(state.iterations() * jpeg.size());
}
BENCHMARK(BM_AvatarBlocks)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_BareMultipartPost(benchmark::State& state)
{
    const QByteArray& jpeg = avatar();
    QNetworkAccessManager manager;
    const QNetworkRequest request(server().url(QStringLiteral("/bare")));
    g_bytesReceived = 0;
    for (auto _ : state) {
        auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("image/jpeg"));
        part.setHeader(QNetworkRequest::ContentDispositionHeader, QByteArrayLiteral("form-data; name=\"photo\"; filename=\"a.jpg\""));
        part.setBody(jpeg);
        form->append(part);
        QEventLoop loop;
        QNetworkReply* reply = manager.post(request, form);
        form->setParent(reply);
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        if (reply->error() != QNetworkReply::NoError)
            state.SkipWithError("the POST failed");
        reply->deleteLater();
    }
    state.counters["wire_bytes"] = benchmark::Counter(double(g_bytesReceived) / double(state.iterations()));
    state.SetBytesProcessed(state.iterations() * jpeg.size());
}
BENCHMARK(BM_BareMultipartPost)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The square's manager reads its base URL (the "portal" host) from the configuration.
    QTemporaryDir folder;
    const QString configuration = folder.filePath(QStringLiteral("SysConfig.plist"));
    const QVariantMap hosts{{QStringLiteral("portal"), server().url(QString()).toString()}};
    const QVariantMap node{{QStringLiteral("KIV_API_URL"), QVariantMap{{QStringLiteral("VERSION"), hosts}}}};
    if (!platform::PropertyList::writeFile(configuration,
                                           QVariantMap{{QStringLiteral("selectNode"), QStringLiteral("BENCH")},
                                                       {QStringLiteral("BENCH"), node}},
                                           platform::PropertyListFormat::Xml))
        return 1;
    ZqBaseFileConfigManager::useConfigurationFile(configuration);
    return benchsupport::runWithRatios(argc, argv,
                                       {{"2 MB avatar in 307,200-byte blocks vs one bare multipart POST",
                                         "BM_AvatarBlocks/real_time", "BM_BareMultipartPost/real_time"}});
}
