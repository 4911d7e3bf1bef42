// Nine 12-megapixel album photos made ready to send in a chat: each decoded upright at full
// size and prepared as a chat picture (fitted into 960 points, JPEG at 0.51, decoded again), the
// work the input link moves off the main thread, against a bare QImage::scaled and QImageWriter
// on the same photos. The time per photo of our path is what the main thread would spend on it.
// The photos are made at start in a temporary folder.
#include "chat/controller/ChatInputDecorator.h"

#include "RatioMain.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QUrl>

namespace {

constexpr int kPhotos = 9;
constexpr QSize kTwelveMegapixels(4000, 3000);

// A photo with detail all over, so the JPEG codec has real work to do.
QStringList makePhotos(const QString& folder)
{
    QImage image(kTwelveMegapixels, QImage::Format_RGB32);
    QRandomGenerator random(7);
    QPainter painter(&image);
    painter.fillRect(image.rect(), QColor(90, 120, 160));
    for (int i = 0; i < 4000; ++i)
        painter.fillRect(QRect(random.bounded(4000), random.bounded(3000), 40, 30), QColor::fromRgb(random.generate()));
    painter.end();
    QStringList paths;
    for (int i = 0; i < kPhotos; ++i) {
        const QString path = folder + QStringLiteral("/photo%1.jpg").arg(i);
        image.save(path, "JPEG", 90);
        paths << path;
    }
    return paths;
}

const QStringList& photos()
{
    static QTemporaryDir folder;
    static const QStringList paths = makePhotos(folder.path());
    return paths;
}

void BM_PreparedForChat(benchmark::State& state)
{
    for (auto _ : state) {
        for (const QString& path : photos()) {
            const QImage prepared = ChatInputDecorator::preparedAlbumPicture(QUrl::fromLocalFile(path));
            benchmark::DoNotOptimize(prepared.constBits());
        }
    }
    state.counters["ms_per_photo"] = benchmark::Counter(double(state.iterations()) * kPhotos * 1e-3,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PreparedForChat)->Unit(benchmark::kMillisecond);

void BM_BareScaledAndWritten(benchmark::State& state)
{
    for (auto _ : state) {
        for (const QString& path : photos()) {
            const QImage photo(path);
            const QImage scaled = photo.scaled(960, 960, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            QImageWriter writer(&buffer, "jpeg");
            writer.setQuality(51);
            writer.write(scaled);
            benchmark::DoNotOptimize(buffer.data().constData());
        }
    }
    state.counters["ms_per_photo"] = benchmark::Counter(double(state.iterations()) * kPhotos * 1e-3,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BareScaledAndWritten)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return benchsupport::runWithRatios(argc, argv,
                                       {{"album photo prepared for a chat vs bare scaled and written",
                                         "BM_PreparedForChat", "BM_BareScaledAndWritten"}});
}
