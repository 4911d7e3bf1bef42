// The avatar background's blur (clamped edges, Gaussian radius 8) at 320², 640² and 1280²,
// against a naive two-dimensional kernel of the same radius on the same picture.
#include "ui_framework/image/ImageBlur.h"

#include "RatioMain.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

QImage photo(int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < side; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < side; ++x)
            line[x] = qRgb((x * 7 + y * 3) & 0xff, (x ^ y) & 0xff, (x * y) & 0xff);
    }
    return image;
}

// Every output pixel sums the whole (2r + 1)² neighbourhood, edges clamped.
QImage naiveBlur(const QImage& source, double sigma)
{
    const int radius = int(std::ceil(3 * sigma));
    const int width = source.width();
    const int height = source.height();
    std::vector<double> weights(size_t((2 * radius + 1) * (2 * radius + 1)));
    double sum = 0;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const double w = std::exp(-(dx * dx + dy * dy) / (2 * sigma * sigma));
            weights[size_t((dy + radius) * (2 * radius + 1) + dx + radius)] = w;
            sum += w;
        }
    QImage out(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < width; ++x) {
            double a = 0, r = 0, g = 0, b = 0;
            for (int dy = -radius; dy <= radius; ++dy) {
                const auto* row = reinterpret_cast<const QRgb*>(source.constScanLine(std::clamp(y + dy, 0, height - 1)));
                for (int dx = -radius; dx <= radius; ++dx) {
                    const QRgb p = row[std::clamp(x + dx, 0, width - 1)];
                    const double w = weights[size_t((dy + radius) * (2 * radius + 1) + dx + radius)];
                    a += w * qAlpha(p);
                    r += w * qRed(p);
                    g += w * qGreen(p);
                    b += w * qBlue(p);
                }
            }
            line[x] = qRgba(int(r / sum + 0.5), int(g / sum + 0.5), int(b / sum + 0.5), int(a / sum + 0.5));
        }
    }
    return out;
}

void BM_AvatarBlur(benchmark::State& state)
{
    const QImage image = photo(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(gaussianBlurClamped(image, 8));
}
BENCHMARK(BM_AvatarBlur)->Arg(320)->Arg(640)->Arg(1280)->Unit(benchmark::kMillisecond);

void BM_NaiveKernel(benchmark::State& state)
{
    const QImage image = photo(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(naiveBlur(image, 8));
}
BENCHMARK(BM_NaiveKernel)->Arg(320)->Arg(640)->Arg(1280)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::runWithRatios(
        argc, argv,
        {{"avatar blur 320², separable vs a naive 2-D kernel", "BM_AvatarBlur/320", "BM_NaiveKernel/320/iterations:1"},
         {"avatar blur 640², separable vs a naive 2-D kernel", "BM_AvatarBlur/640", "BM_NaiveKernel/640/iterations:1"},
         {"avatar blur 1280², separable vs a naive 2-D kernel", "BM_AvatarBlur/1280", "BM_NaiveKernel/1280/iterations:1"}});
}
