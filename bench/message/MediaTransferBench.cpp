// The picture client on loopback: 1 MB up (multipart POST) and down through PicRequestNet,
// against a bare QNetworkAccessManager POST and GET of the same bytes; and the picture a
// message sends (a 12-megapixel photo written as JPEG and as its chat thumbnail) through
// writeSendingPictureFile against QImage::scaled and QImageWriter writing the same two files.
#include "message/ChatMsgProcess.h"
#include "message/net/PicRequestNet.h"

#include "loopback_http/LoopbackHttpServer.h"

#include "OffscreenByDefault.h"
#include "RatioMain.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QHttpMultiPart>
#include <QImage>
#include <QImageWriter>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <thread>

namespace {

constexpr qsizetype kPictureBytes = 1024 * 1024;
const QString kKey = QStringLiteral("bench-picture.jpg");

QByteArray randomBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator random(11);
    random.fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
    return bytes;
}

const QByteArray& picture()
{
    static const QByteArray bytes = randomBytes(kPictureBytes);
    return bytes;
}

loopback_http::LoopbackHttpServer& server()
{
    static auto* s = [] {
        loopback_http::LoopbackHttpServer::Options options;
        options.keepRequestLog = false;
        options.maxBodyBytes = 4 * kPictureBytes;
        auto* created = new loopback_http::LoopbackHttpServer(options);
        created->route("POST", QStringLiteral("/ops/upload_rest.php"), [](const loopback_http::HttpRequest&) {
            return loopback_http::HttpResponse::json(QJsonObject{{QStringLiteral("result"), 200}});
        });
        created->route("GET", QStringLiteral("/ops/down.php"), [](const loopback_http::HttpRequest&) {
            return loopback_http::HttpResponse::bytes(picture(), "application/octet-stream");
        });
        if (!created->listen())
            std::abort();
        return created;
    }();
    return *s;
}

// Folders in a temporary directory and the loopback server as the file server.
class BenchFolders final : public PicNetDelegate {
public:
    BenchFolders()
    {
        QDir(m_root.path()).mkpath(QStringLiteral("pic/thumb"));
    }
    QString pictureSaveDirectory() override { return m_root.path() + QStringLiteral("/pic"); }
    QString thumbPictureSaveDirectory() override { return m_root.path() + QStringLiteral("/pic/thumb"); }
    QString pictureServerDomain() override { return server().baseUrl().toString(); }
    QString pictureServerSid() override { return QStringLiteral("bench-session"); }

private:
    QTemporaryDir m_root;
};

std::shared_ptr<BenchFolders>& folders()
{
    static auto shared = std::make_shared<BenchFolders>();
    return shared;
}

void useBenchFolders()
{
    PicRequestNet::instance().setDelegate(folders());
}

// The client's transfers refuse the main thread.
bool onWorker(const std::function<bool()>& transfer)
{
    bool ok = false;
    std::thread worker([&] { ok = transfer(); });
    worker.join();
    return ok;
}

void BM_PicRequestNetUpload(benchmark::State& state)
{
    useBenchFolders();
    PicRequestNet& client = PicRequestNet::instance();
    QFile file(client.pictureFilePathByKey(kKey));
    if (!file.open(QIODevice::WriteOnly) || file.write(picture()) != kPictureBytes)
        state.SkipWithError("the picture could not be written");
    file.close();
    for (auto _ : state) {
        if (!onWorker([&] { return client.uploadPicture(kKey); }))
            state.SkipWithError("an upload failed");
    }
    state.SetBytesProcessed(state.iterations() * kPictureBytes);
}
BENCHMARK(BM_PicRequestNetUpload)->UseRealTime();

void BM_BareAccessManagerPost(benchmark::State& state)
{
    QNetworkAccessManager manager;
    const QUrl url = server().url(QStringLiteral("/ops/upload_rest.php"));
    for (auto _ : state) {
        auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"upfile\"; filename=\"%1\"").arg(kKey));
        part.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
        part.setBody(picture());
        form->append(part);
        QNetworkRequest request(url);
        request.setRawHeader("Cookie", "PHPSESSID=bench-session");
        QEventLoop loop;
        QNetworkReply* reply = manager.post(request, form);
        form->setParent(reply);
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        if (!reply->readAll().contains("200"))
            state.SkipWithError("an upload failed");
        reply->deleteLater();
    }
    state.SetBytesProcessed(state.iterations() * kPictureBytes);
}
BENCHMARK(BM_BareAccessManagerPost)->UseRealTime();

void BM_PicRequestNetDownload(benchmark::State& state)
{
    useBenchFolders();
    PicRequestNet& client = PicRequestNet::instance();
    const QString folder = folders()->pictureSaveDirectory();
    const QString url = client.pictureUrlByKey(kKey).toString();
    for (auto _ : state) {
        QFile::remove(folder + u'/' + kKey);
        if (!onWorker([&] { return client.downloadPicture(kKey, folder, url); }))
            state.SkipWithError("a download failed");
    }
    state.SetBytesProcessed(state.iterations() * kPictureBytes);
}
BENCHMARK(BM_PicRequestNetDownload)->UseRealTime();

void BM_BareAccessManagerGet(benchmark::State& state)
{
    QNetworkAccessManager manager;
    const QUrl url = server().url(QStringLiteral("/ops/down.php?k=") + kKey);
    const QString path = folders()->pictureSaveDirectory() + QStringLiteral("/bare.jpg");
    for (auto _ : state) {
        QEventLoop loop;
        QNetworkReply* reply = manager.get(QNetworkRequest(url));
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(reply->readAll()) != kPictureBytes)
            state.SkipWithError("a download failed");
        reply->deleteLater();
    }
    state.SetBytesProcessed(state.iterations() * kPictureBytes);
}
BENCHMARK(BM_BareAccessManagerGet)->UseRealTime();

// A 12-megapixel photo with detail everywhere, so JPEG has work to do.
const QImage& photo()
{
    static const QImage image = [] {
        QImage made(4000, 3000, QImage::Format_RGB32);
        QRandomGenerator random(5);
        for (int y = 0; y < made.height(); ++y) {
            auto* line = reinterpret_cast<quint32*>(made.scanLine(y));
            for (int x = 0; x < made.width(); ++x)
                line[x] = 0xff000000u | (quint32(x * 255 / 4000) << 16) | (quint32(y * 255 / 3000) << 8)
                          | (random.generate() & 0x3f);
        }
        return made;
    }();
    return image;
}

void BM_WriteSendingPictureFile(benchmark::State& state)
{
    useBenchFolders();
    PicRequestNet& client = PicRequestNet::instance();
    for (auto _ : state) {
        const std::optional<QString> key = ChatMsgProcess::writeSendingPictureFile(photo());
        if (!key) {
            state.SkipWithError("the picture was not written");
            break;
        }
        state.PauseTiming();
        QFile::remove(client.pictureFilePathByKey(*key));
        QFile::remove(client.pictureThumbFilePathByKey(*key));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WriteSendingPictureFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ScaledAndImageWriter(benchmark::State& state)
{
    const QString folder = folders()->pictureSaveDirectory();
    for (auto _ : state) {
        QImageWriter full(folder + QStringLiteral("/plain.jpg"), "jpeg");
        full.setQuality(75);
        QImageWriter thumb(folder + QStringLiteral("/thumb/plain.jpg"), "jpeg");
        thumb.setQuality(75);
        const QImage small = photo().scaled(200, 200, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (!full.write(photo()) || !thumb.write(small))
            state.SkipWithError("the picture was not written");
    }
}
BENCHMARK(BM_ScaledAndImageWriter)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    benchsupport::useOffscreenUnlessChosen();
    QGuiApplication app(argc, argv);
    return benchsupport::runWithRatios(
        argc, argv,
        {{"1 MB up, PicRequestNet vs bare QNetworkAccessManager POST", "BM_PicRequestNetUpload/real_time",
          "BM_BareAccessManagerPost/real_time"},
         {"1 MB down, PicRequestNet vs bare QNetworkAccessManager GET", "BM_PicRequestNetDownload/real_time",
          "BM_BareAccessManagerGet/real_time"},
         {"12 MP photo sent, writeSendingPictureFile vs QImage::scaled + QImageWriter",
          "BM_WriteSendingPictureFile/real_time", "BM_ScaledAndImageWriter/real_time"}});
}
