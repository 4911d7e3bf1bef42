// A 50 MB chat file downloaded from the stand-in backend's file server over loopback TLS by the
// file client (FileRequestNet on a background thread, as a file card's tap runs it), against a
// bare QNetworkAccessManager download of the same address into a file: the total time, and how
// many progress updates per second reach the main thread (the card redraws on each).
#include "devserver/core/DemoFiles.h"
#include "devserver/core/DevServer.h"

#include "message/content/MessageContentMedia.h"
#include "message/net/FileRequestNet.h"

#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

#include "RatioMain.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

namespace {

constexpr qsizetype kFileBytes = 50 * 1024 * 1024;
const QString kKey = devserver::DemoFiles::kBenchmarkFileKey;
const QString kOwner = QString::number(devserver::DemoFiles::kOwner);

class BenchFiles final : public FileRequestNetDelegate {
public:
    QString folder;
    QString server;
    QString fileSaveDirectory() override { return folder; }
    QString fileServerDomain() override { return server; }
    QString fileServerSid() override { return QString(); }
};

// The backend with the file uploaded, the client configured for it and trusting its CA:
// made once for both cases.
struct Fixture {
    QTemporaryDir stateFolder;
    QTemporaryDir files;
    std::unique_ptr<devserver::DevServer> server;
    std::shared_ptr<BenchFiles> delegate = std::make_shared<BenchFiles>();
    QString url;
    QString error;

    Fixture()
    {
        devserver::DevServerOptions options;
        options.stateFolder = stateFolder.path();
        options.benchmarkFileBytes = kFileBytes;
        auto started = devserver::DevServer::start(options);
        if (!started) {
            error = QStringLiteral("the stand-in backend did not start");
            return;
        }
        server = std::move(started).value();
        const QString config = stateFolder.filePath(QStringLiteral("SysConfig.plist"));
        if (!server->clientConfig().write(config)) {
            error = QStringLiteral("no client configuration");
            return;
        }
        ZqBaseFileConfigManager::useConfigurationFile(config);
        // The configuration (and with it the backend's CA) is read on first use; read it now,
        // so the first download already trusts the backend.
        if (ZqBaseFileConfigManager::shareManager().configurationFile() != config) {
            error = QStringLiteral("the client configuration was read before the backend's");
            return;
        }
        delegate->folder = files.path();
        delegate->server = server->baseUrl().toString();
        FileRequestNet::instance().setDelegate(delegate);
        url = server->baseUrl().toString() + QStringLiteral("/ofs/down.php?uid=") + kOwner + QStringLiteral("&k=") + kKey;
    }
};

// Made on first use; ended by main() while the application still runs (the backend's queue
// threads answer their last blocks only then).
std::unique_ptr<Fixture>& fixtureSlot()
{
    static std::unique_ptr<Fixture> made;
    return made;
}

Fixture& fixture()
{
    if (!fixtureSlot())
        fixtureSlot() = std::make_unique<Fixture>();
    return *fixtureSlot();
}

void reportProgress(benchmark::State& state, double updates, double seconds)
{
    state.counters["progress_updates"] = benchmark::Counter(updates, benchmark::Counter::kAvgIterations);
    state.counters["progress_per_s"] = benchmark::Counter(seconds > 0 ? updates / seconds : 0);
    state.SetBytesProcessed(state.iterations() * kFileBytes);
}

void BM_FileRequestNetDownload(benchmark::State& state)
{
    Fixture& setup = fixture();
    if (!setup.error.isEmpty()) {
        state.SkipWithError(setup.error.toStdString().c_str());
        return;
    }
    double updates = 0;
    double seconds = 0;
    for (auto _ : state) {
        auto content = std::make_shared<MessageContentFile>();
        content->key = kKey;
        content->fileName = QStringLiteral("bench.bin");
        content->owner = kOwner;
        content->fileSize = kFileBytes;
        QFile::remove(FileRequestNet::instance().filePathByLocalFileName(FileRequestNet::localFileName(*content)));
        int seen = 0;
        QThread* main = QThread::currentThread();
        bool offMain = false;
        platform::ObserverToken watch = content->progress.observe([&](const double&, const double&) {
            ++seen;
            offMain = offMain || QThread::currentThread() != main;
        });
        QEventLoop loop;
        std::atomic<bool> stored{false};
        QElapsedTimer timer;
        timer.start();
        std::thread worker([&] {
            stored = FileRequestNet::instance().downloadFile(content);
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
        loop.exec();
        worker.join();
        // Updates queued to the main thread before the end land now.
        QCoreApplication::processEvents();
        seconds += timer.nsecsElapsed() / 1e9;
        if (!stored || offMain) {
            state.SkipWithError(stored ? "progress reached a thread other than the main one" : "the download failed");
            return;
        }
        updates += seen;
    }
    reportProgress(state, updates, seconds);
}
BENCHMARK(BM_FileRequestNetDownload)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BareNetworkAccessManager(benchmark::State& state)
{
    Fixture& setup = fixture();
    if (!setup.error.isEmpty()) {
        state.SkipWithError(setup.error.toStdString().c_str());
        return;
    }
    QNetworkAccessManager manager;
    double updates = 0;
    double seconds = 0;
    for (auto _ : state) {
        QFile out(setup.files.filePath(QStringLiteral("bare.bin")));
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            state.SkipWithError("no file to write");
            return;
        }
        QNetworkRequest request{QUrl(setup.url)};
        request.setSslConfiguration(setup.server->clientSslConfiguration());
        QElapsedTimer timer;
        timer.start();
        QNetworkReply* reply = manager.get(request);
        int seen = 0;
        QObject::connect(reply, &QNetworkReply::downloadProgress, [&seen](qint64, qint64) { ++seen; });
        QObject::connect(reply, &QIODevice::readyRead, [&] { out.write(reply->readAll()); });
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        out.write(reply->readAll());
        seconds += timer.nsecsElapsed() / 1e9;
        const bool ok = reply->error() == QNetworkReply::NoError && out.size() == kFileBytes;
        reply->deleteLater();
        if (!ok) {
            state.SkipWithError("the bare download failed");
            return;
        }
        updates += seen;
    }
    reportProgress(state, updates, seconds);
}
BENCHMARK(BM_BareNetworkAccessManager)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int result = benchsupport::runWithRatios(
        argc, argv, {{"chat file 50 MB: file client vs bare QNetworkAccessManager", "BM_FileRequestNetDownload/iterations:5/real_time",
                      "BM_BareNetworkAccessManager/iterations:5/real_time"}});
    fixtureSlot().reset();
    return result;
}
