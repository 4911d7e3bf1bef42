// 500 avatars through the image loader from a cold start (download from the loopback server,
// decode, scale and round off the main thread, cache) against the same QImage steps done
// plainly on bytes already in memory; and the time of one memory-cache hit.
#include "ui_framework/image/ImageLoader.h"

#include "loopback_http/LoopbackHttpServer.h"

#include "EventLoopWait.h"
#include "OffscreenByDefault.h"
#include "RatioMain.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>

namespace {

constexpr int kAvatars = 500;
constexpr int kAvatarPixels = 80;

QByteArray avatarBytes()
{
    QImage image(240, 240, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 240, 240);
    gradient.setColorAt(0, QColor(255, 149, 0));
    gradient.setColorAt(1, QColor(0, 122, 255));
    painter.fillRect(image.rect(), gradient);
    painter.end();
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    return data;
}

// The avatar steps: scaled to 80 x 80 pixels and cut to a circle.
QImage scaledAndRounded(const QImage& image)
{
    const QImage scaled = image.scaled(kAvatarPixels, kAvatarPixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage round(scaled.size(), QImage::Format_ARGB32_Premultiplied);
    round.fill(Qt::transparent);
    QPainter painter(&round);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath circle;
    circle.addEllipse(QRectF(round.rect()));
    painter.setClipPath(circle);
    painter.drawImage(0, 0, scaled);
    return round;
}

struct AvatarServer {
    AvatarServer()
    {
        server.routePrefix("GET", QStringLiteral("/avatar/"),
                           [data = bytes](const loopback_http::HttpRequest&) { return loopback_http::HttpResponse::bytes(data, "image/jpeg"); });
        server.listen();
    }
    QByteArray bytes = avatarBytes();
    loopback_http::LoopbackHttpServer server;
};

// Made and dropped by main(), inside the application's lifetime.
AvatarServer* g_avatarServer = nullptr;

AvatarServer& avatarServer()
{
    return *g_avatarServer;
}

const ImageLoader::Transform kAvatarTransform{QStringLiteral("avatar80"), scaledAndRounded};

void BM_LoaderColdAvatars(benchmark::State& state)
{
    AvatarServer& server = avatarServer();
    for (auto _ : state) {
        QTemporaryDir cache;
        ImageLoader::Configuration configuration;
        configuration.diskCacheFolder = cache.path();
        ImageLoader loader(configuration);
        int done = 0;
        for (int i = 0; i < kAvatars; ++i) {
            loader.loadImageWithURL(server.server.url(QStringLiteral("/avatar/%1.jpg").arg(i)), {}, {},
                                    [&done](const UIImage& image, const platform::Error&, ImageCacheType, const QUrl&, bool) {
                                        benchmark::DoNotOptimize(image.isNull());
                                        ++done;
                                    },
                                    kAvatarTransform);
        }
        sleepInEventLoopUntil([&done] { return done >= kAvatars; });
    }
    state.SetItemsProcessed(state.iterations() * kAvatars);
}
BENCHMARK(BM_LoaderColdAvatars)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlainAvatars(benchmark::State& state)
{
    const QByteArray bytes = avatarServer().bytes;
    for (auto _ : state) {
        for (int i = 0; i < kAvatars; ++i) {
            const QImage avatar = scaledAndRounded(QImage::fromData(bytes));
            benchmark::DoNotOptimize(avatar.constBits());
        }
    }
    state.SetItemsProcessed(state.iterations() * kAvatars);
}
BENCHMARK(BM_PlainAvatars)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MemoryCacheHit(benchmark::State& state)
{
    AvatarServer& server = avatarServer();
    QTemporaryDir cache;
    ImageLoader::Configuration configuration;
    configuration.diskCacheFolder = cache.path();
    ImageLoader loader(configuration);
    const QUrl url = server.server.url(QStringLiteral("/avatar/hit.jpg"));
    bool loaded = false;
    loader.loadImageWithURL(url, {}, {}, [&](auto&&...) { loaded = true; }, kAvatarTransform);
    sleepInEventLoopUntil([&loaded] { return loaded; });
    for (auto _ : state) {
        ImageCacheType type = ImageCacheType::None;
        auto operation = loader.loadImageWithURL(url, {}, {},
                                                 [&type](const UIImage&, const platform::Error&, ImageCacheType cacheType,
                                                         const QUrl&, bool) { type = cacheType; },
                                                 kAvatarTransform);
        benchmark::DoNotOptimize(type);
    }
}
BENCHMARK(BM_MemoryCacheHit)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchsupport::useOffscreenUnlessChosen();
    QGuiApplication app(argc, argv);
    AvatarServer server;
    g_avatarServer = &server;
    return benchsupport::runWithRatios(argc, argv,
                                       {{"500 avatars, loader cold (download, decode, scale, round, cache) vs plain QImage steps",
                                         "BM_LoaderColdAvatars/real_time", "BM_PlainAvatars/real_time"}});
}
