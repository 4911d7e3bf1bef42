// The first-place photo of a ranking prepared for its tile (scaled at the screen's scale 2 to
// cover 630 x 390 points, then cut from the top-left), from a decoded 1280 x 1280 JPEG of noise,
// against a bare QImage::scaled of the same image to the same covering size.
#include "backpack/ranking/RankingListMainTableView.h"

#include "NoiseJpeg.h"
#include "RatioMain.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

UIImage g_photo;

void BM_ImageFitScreen(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(RankingListMainTableView::imageFitScreen(g_photo, 0));
}
BENCHMARK(BM_ImageFitScreen)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_BareScaled(benchmark::State& state)
{
    // 630 points wide at scale 2 covers 390 points high for a square.
    for (auto _ : state)
        benchmark::DoNotOptimize(g_photo.image().scaled(1260, 1260, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}
BENCHMARK(BM_BareScaled)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    g_photo = UIImage::imageWithData(noiseJpeg(1280, 7));
    if (g_photo.isNull()) {
        std::fprintf(stderr, "the photo could not be decoded\n");
        return 1;
    }
    return benchsupport::runWithRatios(
        argc, argv, {{"first-place photo from a 1280 x 1280 JPEG vs a bare QImage::scaled", "BM_ImageFitScreen/real_time",
                      "BM_BareScaled/real_time"}});
}
