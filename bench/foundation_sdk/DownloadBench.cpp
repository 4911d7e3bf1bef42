// A 100 MB file from the loopback server, resumed at 50%: the SDK's download operation (Range,
// streaming to the temporary file, the move to the target) against a bare QNetworkAccessManager
// GET of the same range written to a file as it arrives.
#include "foundation_sdk/network/ZEBDownloadRequestOperation.h"

#include "loopback_http/LoopbackHttpServer.h"
#include "loopback_http/StandardRoutes.h"

#include "platform/Sandbox.h"

#include "RatioMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr qint64 kFileSize = 100 * 1024 * 1024;
constexpr qint64 kOnDisk = kFileSize / 2;

const QByteArray& content()
{
    static const QByteArray bytes = [] {
        QByteArray data(kFileSize, Qt::Uninitialized);
        for (qint64 i = 0; i < kFileSize; ++i)
            data[i] = char(i * 31 % 251);
        return data;
    }();
    return bytes;
}

loopback_http::LoopbackHttpServer& server()
{
    static auto* s = [] {
        loopback_http::LoopbackHttpServer::Options options;
        options.keepRequestLog = false;
        auto* created = new loopback_http::LoopbackHttpServer(options);
        created->route("GET", QStringLiteral("/file.bin"), loopback_http::fileWithRanges(content()));
        if (!created->listen())
            std::abort();
        return created;
    }();
    return *s;
}

void writeFirstHalf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content().left(kOnDisk)) != kOnDisk)
        std::abort();
}

void BM_SDKResumedDownload(benchmark::State& state)
{
    QTemporaryDir dir;
    (void)platform::Sandbox::setDataRoot(dir.path());
    const QString target = QDir(dir.path()).filePath(QStringLiteral("file.bin"));
    HTTPRequest request;
    request.url = server().url(QStringLiteral("/file.bin"));
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(target);
        writeFirstHalf(QDir(ZEBDownloadRequestOperation::cacheFolder())
                           .filePath(ZEBDownloadRequestOperation::md5StringForString(target)));
        state.ResumeTiming();
        const auto operation = ZEBDownloadRequestOperation::initWithRequest(request, target, true);
        QEventLoop loop;
        bool ok = false;
        operation->setCompletionBlockWithSuccess([&](const ZEBHTTPRequestOperation::Ptr&, const QVariant&) { ok = true; loop.quit(); },
                                                 [&](const ZEBHTTPRequestOperation::Ptr&, const platform::Error&) { loop.quit(); });
        operation->start();
        loop.exec();
        if (!ok || QFileInfo(target).size() != kFileSize)
            state.SkipWithError("the download failed");
    }
}

void BM_BareRangeGetToFile(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString target = QDir(dir.path()).filePath(QStringLiteral("file.bin"));
    QNetworkAccessManager manager;
    for (auto _ : state) {
        state.PauseTiming();
        writeFirstHalf(target);
        state.ResumeTiming();
        QFile file(target);
        if (!file.open(QIODevice::ReadWrite | QIODevice::Append))
            state.SkipWithError("cannot open the file");
        QNetworkRequest request(server().url(QStringLiteral("/file.bin")));
        request.setRawHeader("Range", "bytes=" + QByteArray::number(kOnDisk - 1) + '-');
        file.resize(kOnDisk - 1);
        QNetworkReply* reply = manager.get(request);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::readyRead, [&] { file.write(reply->readAll()); });
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        file.write(reply->readAll());
        file.close();
        reply->deleteLater();
        if (QFileInfo(target).size() != kFileSize)
            state.SkipWithError("the download failed");
    }
}

BENCHMARK(BM_SDKResumedDownload)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->UseRealTime();
BENCHMARK(BM_BareRangeGetToFile)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return benchsupport::runWithRatios(argc, argv,
                                       {{"100 MB download resumed at 50%, SDK vs bare QNetworkAccessManager",
                                         "BM_SDKResumedDownload/iterations:5/repeats:3/real_time",
                                         "BM_BareRangeGetToFile/iterations:5/repeats:3/real_time"}});
}
