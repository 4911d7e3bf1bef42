// The avatar pipeline of the community and team pages on a 640 × 960 photo: the crop screen's
// cut at zoom 1, the JPEG of scene 2 and the cut into 307,200-byte blocks in memory, against
// the same work done bare (QImage::copy of the same rectangle, one QImageWriter JPEG, memcpy of
// the blocks).
#include "ui_framework/image/UIImage_Compress.h"
#include "ui_framework/photo/YbQXVwImageCropView.h"

#include "WidgetsRatioMain.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <cstring>
#include <vector>

namespace {

constexpr qsizetype kBlockBytes = 307'200;

QImage photo()
{
    QImage image(640, 960, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb((x * 5 + y) & 0xff, (x * y) & 0xff, (y * 3) & 0xff);
    }
    return image;
}

std::vector<QByteArray> blocks(const QByteArray& data)
{
    std::vector<QByteArray> cut;
    for (qsizetype at = 0; at < data.size(); at += kBlockBytes)
        cut.push_back(data.mid(at, kBlockBytes));
    return cut;
}

void BM_AvatarPipeline(benchmark::State& state)
{
    YbQXVwImageCropView view(QRectF(0, 0, 320, 568));
    view.setImageToCrop(UIImage(photo()));
    view.setCropSize(QSizeF(320, 320));
    view.layoutIfNeeded();
    for (auto _ : state) {
        const UIImage cut = view.croppedImage();
        const QByteArray jpeg = dataWithScaledImageForScenes(cut, ImageCompressSceneBlogAndIMOrigin);
        benchmark::DoNotOptimize(blocks(jpeg));
    }
}
BENCHMARK(BM_AvatarPipeline)->Unit(benchmark::kMillisecond);

void BM_BarePipeline(benchmark::State& state)
{
    const QImage source = photo();
    for (auto _ : state) {
        const QImage cut = source.copy(0, 160, 640, 640);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setQuality(70);
        writer.write(cut);
        std::vector<QByteArray> cutBlocks;
        for (qsizetype at = 0; at < jpeg.size(); at += kBlockBytes) {
            QByteArray block(std::min(kBlockBytes, jpeg.size() - at), Qt::Uninitialized);
            std::memcpy(block.data(), jpeg.constData() + at, size_t(block.size()));
            cutBlocks.push_back(std::move(block));
        }
        benchmark::DoNotOptimize(cutBlocks);
    }
}
BENCHMARK(BM_BarePipeline)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::runWidgetsWithRatios(
        argc, argv,
        {{"avatar pipeline 640x960 (crop, scene-2 JPEG, blocks) vs QImage::copy + QImageWriter + memcpy",
          "BM_AvatarPipeline", "BM_BarePipeline"}});
}
