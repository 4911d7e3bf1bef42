// The microblog and chat upload scene (scene 2) of a 12-megapixel photo: the SDK's plan, drawing
// and JPEG encoding (`zeb_dataWithScaledImageForScenes`) against `QImage::scaled` to the same
// 960 x 720 and `QImageWriter` at the same quality (51), the least any scaler and encoder do.
#include "foundation_sdk/ui/ZEBImageCompress.h"

#include "RatioMain.h"

#include <QApplication>
#include <QBuffer>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

namespace {

// 4000 x 3000: a gradient with grain, so the encoder has a photo's work rather than noise's.
const UIImage& photo()
{
    static const UIImage shared = [] {
        QImage image(4000, 3000, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient gradient(0, 0, 4000, 3000);
        gradient.setColorAt(0, QColor(30, 60, 120));
        gradient.setColorAt(1, QColor(230, 200, 90));
        painter.fillRect(image.rect(), gradient);
        painter.end();
        QRandomGenerator random(7);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                line[x] ^= random.generate() & 0x0f0f0fU;
        }
        return UIImage(image, 1);
    }();
    return shared;
}

void BM_Scene2(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(zeb_dataWithScaledImageForScenes(photo(), ZEBImageCompressTypeWeiboAndIMOrigin));
}
BENCHMARK(BM_Scene2)->Unit(benchmark::kMillisecond);

void BM_ScaledAndWriter(benchmark::State& state)
{
    for (auto _ : state) {
        const QImage scaled =
            photo().image().scaled(960, 720, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpg");
        writer.setQuality(51);
        benchmark::DoNotOptimize(writer.write(scaled));
    }
}
BENCHMARK(BM_ScaledAndWriter)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    (void)photo(); // made before anything is timed
    return benchsupport::runWithRatios(argc, argv,
                                       {{"scene 2 of 12 MP / QImage::scaled + QImageWriter", "BM_Scene2",
                                         "BM_ScaledAndWriter"}});
}
