// The microblog's draft pictures: nine photos of 12 megapixels (a post's most) saved as JPEG
// files at quality 0.2 through the draft manager, against QImageWriter writing the same files
// alone; and what adding such a draft costs the calling thread, now that the encoding runs on
// the drafts' queue.
#include "weibo/service/WeiboDraftManager.h"

#include "user/core/CurUserInfo.h"

#include "platform/Sandbox.h"

#include "OffscreenByDefault.h"
#include "RatioMain.h"
#include "SyntheticPhoto.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr int kPictures = 9;

const QList<QImage>& photos()
{
    static const QList<QImage> images = [] {
        QList<QImage> list;
        for (int i = 0; i < kPictures; ++i)
            list << syntheticPhoto(4000, 3000, i);
        return list;
    }();
    return images;
}

void removeAll(const QStringList& paths)
{
    for (const QString& path : paths)
        QFile::remove(path);
}

void BM_DraftManagerSavesNinePictures(benchmark::State& state)
{
    WeiboDraftManager& drafts = WeiboDraftManager::shareInstance();
    const QList<QImage>& images = photos();
    for (auto _ : state) {
        const QStringList paths = drafts.addImageFiles(images);
        state.PauseTiming();
        if (paths.size() != kPictures)
            std::abort();
        removeAll(paths);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DraftManagerSavesNinePictures)->Unit(benchmark::kMillisecond);

void BM_ImageWriterAlone(benchmark::State& state)
{
    const QString folder = WeiboDraftManager::getWeiboDraftPath({});
    const QList<QImage>& images = photos();
    for (auto _ : state) {
        QStringList paths;
        for (int i = 0; i < kPictures; ++i) {
            const QString path = QDir(folder).filePath(QStringLiteral("writer%1.jpg").arg(i));
            QImageWriter writer(path, "JPEG");
            writer.setQuality(WeiboDraftManager::kJpegQuality);
            if (!writer.write(images[i]))
                std::abort();
            paths << path;
        }
        state.PauseTiming();
        removeAll(paths);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImageWriterAlone)->Unit(benchmark::kMillisecond);

// The calling thread's share of adding a draft of nine pictures: naming the files and listing
// the draft. The encoding that follows on the drafts' queue is left out of the time (a fixed
// number of rounds: each waits for it untimed). No database is open, so the row is refused.
void BM_AddDraftOnTheCallingThread(benchmark::State& state)
{
    WeiboDraftManager& drafts = WeiboDraftManager::shareInstance();
    drafts.setArrWeiboDraft(QList<DraftObjectPtr>());
    const QList<QImage>& images = photos();
    qint64 time = 1700000000;
    for (auto _ : state) {
        drafts.addWeiboDraft(QStringLiteral("九张照片"), {}, images, QString::number(++time), 0);
        state.PauseTiming();
        drafts.deleteWeiboDraft(drafts.arrWeiboDraft()->first());
        drafts.waitForStoreWrites();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddDraftOnTheCallingThread)->Unit(benchmark::kMicrosecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    benchsupport::useOffscreenUnlessChosen();
    QApplication app(argc, argv);
    QTemporaryDir sandbox;
    if (!sandbox.isValid() || !platform::Sandbox::setDataRoot(sandbox.path()))
        return 1;
    CurUserInfo::instance().setQwUid(100001);
    return benchsupport::runWithRatios(
        argc, argv,
        {{"9 draft pictures of 12 megapixels at quality 0.2 vs QImageWriter alone", "BM_DraftManagerSavesNinePictures",
          "BM_ImageWriterAlone"}});
}
