// The microblog editor's album pick: nine photos of 12 megapixels (a post's most) turned into
// picked pictures, a thumbnail and a full-screen picture each, as the editor panel does on a
// background queue, against bare QImageReader reads of the same files scaled to the screen's
// pixels.
#include "weibo/controller/editor/detail/WeiboEditorPictures.h"

#include "OffscreenByDefault.h"
#include "RatioMain.h"
#include "SyntheticPhoto.h"

#include <QApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr int kPictures = 9;
// The phone screen's pixels, as the panel fits its full-screen pictures.
const QSize kScreenPixels(640, 1136);

// Nine JPEG files written once, in a folder that lives as long as the program.
const QList<ZqAsset>& photoAssets()
{
    static QTemporaryDir folder;
    static const QList<ZqAsset> assets = [] {
        QList<ZqAsset> list;
        for (int i = 0; i < kPictures; ++i) {
            const QString path = folder.filePath(QStringLiteral("IMG_%1.JPG").arg(i));
            QImageWriter writer(path, "jpeg");
            writer.setQuality(90);
            if (!writer.write(syntheticPhoto(4000, 3000, i)))
                std::abort();
            ZqAsset asset;
            asset.url = QUrl::fromLocalFile(path);
            list << asset;
        }
        return list;
    }();
    return assets;
}

void BM_PanelPicksNinePhotos(benchmark::State& state)
{
    const QList<ZqAsset>& assets = photoAssets();
    for (auto _ : state) {
        for (const ZqAsset& asset : assets) {
            const PickAssetPtr picture = weibo_editor_detail::pickAssetOfLibraryAsset(asset, kScreenPixels);
            if (!picture)
                std::abort();
            benchmark::DoNotOptimize(picture);
        }
    }
}
BENCHMARK(BM_PanelPicksNinePhotos)->Unit(benchmark::kMillisecond);

void BM_BareScaledReads(benchmark::State& state)
{
    const QList<ZqAsset>& assets = photoAssets();
    for (auto _ : state) {
        for (const ZqAsset& asset : assets) {
            QImageReader reader(asset.url.toLocalFile());
            reader.setScaledSize(reader.size().scaled(kScreenPixels, Qt::KeepAspectRatio));
            const QImage image = reader.read();
            if (image.isNull())
                std::abort();
            benchmark::DoNotOptimize(image);
        }
    }
}
BENCHMARK(BM_BareScaledReads)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchsupport::useOffscreenUnlessChosen();
    QApplication app(argc, argv);
    photoAssets();
    return benchsupport::runWithRatios(
        argc, argv,
        {{"9 album photos of 12 megapixels into picked pictures vs bare scaled reads", "BM_PanelPicksNinePhotos",
          "BM_BareScaledReads"}});
}
