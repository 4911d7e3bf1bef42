// The remote image loader against the loopback server: hits, misses, failures, progress,
// shared downloads, the order of waiting downloads, and rows reused for another picture.
#include "ui_framework/image/ImageLoader.h"
#include "ui_framework/view/CircleAvatarView.h"

#include "foundation/category/ImageCacheExt.h"

#include "loopback_http/LoopbackHttpServer.h"

#include "platform/Sandbox.h"

#include "testsupport/TempDir.h"
#include "testsupport/TempSandbox.h"
#include "testsupport/Wait.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include <array>
#include <mutex>
#include <optional>
#include <thread>

using loopback_http::HttpRequest;
using loopback_http::HttpResponder;
using loopback_http::HttpResponse;
using namespace std::chrono_literals;

namespace {

QByteArray pngBytes(QSize size, QColor color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    // Noise keeps a large picture large once compressed, so it arrives in several pieces.
    for (int y = 0; y < size.height(); y += 3)
        for (int x = 0; x < size.width(); x += 3)
            image.setPixel(x, y, qRgb((x * 7919 + y) % 256, (y * 104729 + x) % 256, (x ^ y) % 256));
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

struct Result {
    UIImage image;
    platform::Error error;
    ImageCacheType cacheType = ImageCacheType::None;
    bool finished = false;
};

class ImageLoaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        small = pngBytes({40, 30}, Qt::red);
        large = pngBytes({900, 900}, Qt::blue);
        server.route("GET", QStringLiteral("/a.png"), [this](const HttpRequest&) { return HttpResponse::bytes(small, "image/png"); });
        server.route("GET", QStringLiteral("/b.png"), [this](const HttpRequest&) { return HttpResponse::bytes(small, "image/png"); });
        server.route("GET", QStringLiteral("/large.png"), [this](const HttpRequest&) { return HttpResponse::bytes(large, "image/png"); });
        server.route("GET", QStringLiteral("/text.png"), [](const HttpRequest&) { return HttpResponse::text(QStringLiteral("no image")); });
        // A portal's login page where the picture should be, with status 200.
        server.route("GET", QStringLiteral("/page.png"), [](const HttpRequest&) {
            return HttpResponse::bytes("<!DOCTYPE html><html><body>Please log in</body></html>", "text/html");
        });
        // A slow picture: the answer waits until the test releases it.
        server.route("GET", QStringLiteral("/slow.png"), [this](const HttpRequest&, HttpResponder responder) {
            const std::lock_guard lock(mutex);
            held.push_back(std::move(responder));
        });
        ASSERT_TRUE(server.listen());
    }

    std::unique_ptr<ImageLoader> makeLoader(ImageLoader::Configuration configuration = {})
    {
        configuration.diskCacheFolder = cacheDir.path();
        return std::make_unique<ImageLoader>(configuration);
    }

    std::shared_ptr<ImageLoadOperation> load(ImageLoader& loader, const QString& path, std::optional<Result>& result,
                                             ImageLoaderOptions options = {})
    {
        return loader.loadImageWithURL(server.url(path), options, {},
                                       [&result](const UIImage& image, const platform::Error& error, ImageCacheType type,
                                                 const QUrl&, bool finished) { result = Result{image, error, type, finished}; });
    }

    void releaseHeld()
    {
        const std::lock_guard lock(mutex);
        for (HttpResponder& responder : held)
            responder.respond(HttpResponse::bytes(small, "image/png"));
        held.clear();
    }

    int heldCount()
    {
        const std::lock_guard lock(mutex);
        return int(held.size());
    }

    loopback_http::LoopbackHttpServer server;
    testsupport::TempDir cacheDir;
    QByteArray small;
    QByteArray large;
    std::mutex mutex;
    std::vector<HttpResponder> held; // guarded by mutex
};

} // namespace

TEST_F(ImageLoaderTest, MissThenMemoryHitThenDiskHit)
{
    auto loader = makeLoader();
    std::optional<Result> first;
    load(*loader, QStringLiteral("/a.png"), first);
    EXPECT_FALSE(first) << "a miss completes later";
    ASSERT_TRUE(testsupport::waitUntil([&] { return first.has_value(); }));
    EXPECT_EQ(first->cacheType, ImageCacheType::None);
    EXPECT_TRUE(first->finished);
    EXPECT_EQ(first->image.size(), QSizeF(40, 30));

    std::optional<Result> second;
    load(*loader, QStringLiteral("/a.png"), second);
    ASSERT_TRUE(second) << "a memory hit completes at once";
    EXPECT_EQ(second->cacheType, ImageCacheType::Memory);
    EXPECT_GT(loader->memoryCacheCost(), 0);

    loader->clearMemory();
    std::optional<Result> third;
    load(*loader, QStringLiteral("/a.png"), third);
    ASSERT_TRUE(testsupport::waitUntil([&] { return third.has_value(); }));
    EXPECT_EQ(third->cacheType, ImageCacheType::Disk);
    EXPECT_EQ(third->image.size(), QSizeF(40, 30));
    EXPECT_EQ(server.requestCount(QStringLiteral("/a.png")), 1);
    EXPECT_EQ(loader->diskCacheSize(), small.size());
}

// A list's rows ask for one picture together, as a screen's rows showing one sender's avatar
// do: they wait for one read of its file and all hold the same pixels; a row that cancels is
// not called, and a picture gone from the disk is downloaded once for all who still wait.
TEST_F(ImageLoaderTest, LoadsOfOnePictureOnDiskShareOneDecode)
{
    auto loader = makeLoader();
    std::optional<Result> downloaded;
    load(*loader, QStringLiteral("/a.png"), downloaded);
    ASSERT_TRUE(testsupport::waitUntil([&] { return downloaded.has_value(); }));
    loader->diskCacheSize(); // waits for the disk queue's write
    loader->clearMemory();

    std::array<std::optional<Result>, 4> rows;
    std::vector<std::shared_ptr<ImageLoadOperation>> operations;
    for (std::optional<Result>& row : rows)
        operations.push_back(load(*loader, QStringLiteral("/a.png"), row));
    operations[2]->cancel();
    ASSERT_TRUE(testsupport::waitUntil([&] { return rows[0] && rows[1] && rows[3]; }));
    for (const std::size_t shown : {0U, 1U, 3U}) {
        EXPECT_EQ(rows[shown]->cacheType, ImageCacheType::Disk);
        EXPECT_EQ(rows[shown]->image.size(), QSizeF(40, 30));
        EXPECT_TRUE(rows[shown]->image.isSameImage(rows[0]->image)) << "row " << shown << " decoded a copy of its own";
    }
    EXPECT_FALSE(rows[2]) << "a cancelled load is not called";
    EXPECT_TRUE(loader->imageFromMemoryCache(server.url(QStringLiteral("/a.png"))).isSameImage(rows[0]->image));

    loader->clearMemory();
    loader->clearDisk();
    std::array<std::optional<Result>, 2> again;
    for (std::optional<Result>& row : again)
        load(*loader, QStringLiteral("/a.png"), row);
    ASSERT_TRUE(testsupport::waitUntil([&] { return again[0] && again[1]; }));
    EXPECT_EQ(again[0]->cacheType, ImageCacheType::None);
    EXPECT_TRUE(again[1]->image.isSameImage(again[0]->image));
    EXPECT_EQ(server.requestCount(QStringLiteral("/a.png")), 2);
}

TEST_F(ImageLoaderTest, FailuresAreReportedAndRememberedUnlessRetried)
{
    auto loader = makeLoader();
    struct Case {
        QString path;
        qint64 code;
    };
    const Case cases[] = {{QStringLiteral("/missing.png"), ImageLoader::ErrorHTTPStatus},
                          {QStringLiteral("/text.png"), ImageLoader::ErrorUndecodable},
                          {QStringLiteral("/page.png"), ImageLoader::ErrorUndecodable}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        std::optional<Result> result;
        load(*loader, c.path, result);
        ASSERT_TRUE(testsupport::waitUntil([&] { return result.has_value(); }));
        EXPECT_TRUE(result->image.isNull());
        EXPECT_EQ(result->error.domain, ImageLoader::kErrorDomain);
        EXPECT_EQ(result->error.code, c.code);

        // Remembered as failed, and nothing of it kept on disk.
        std::optional<Result> again;
        load(*loader, c.path, again);
        ASSERT_TRUE(testsupport::waitUntil([&] { return again.has_value(); }));
        EXPECT_EQ(again->error.code, ImageLoader::ErrorFailedBefore);
        EXPECT_EQ(server.requestCount(c.path), 1);
    }
    EXPECT_EQ(loader->diskCacheSize(), 0);

    std::optional<Result> retried;
    load(*loader, QStringLiteral("/missing.png"), retried, ImageLoaderOption::RetryFailed);
    ASSERT_TRUE(testsupport::waitUntil([&] { return retried.has_value(); }));
    EXPECT_EQ(retried->error.code, ImageLoader::ErrorHTTPStatus);
    EXPECT_EQ(server.requestCount(QStringLiteral("/missing.png")), 2);

    std::optional<Result> invalid;
    loader->loadImageWithURL(QUrl(), {}, {}, [&](const UIImage&, const platform::Error& error, ImageCacheType, const QUrl&, bool) {
        invalid = Result{{}, error, ImageCacheType::None, true};
    });
    EXPECT_FALSE(invalid);
    ASSERT_TRUE(testsupport::waitUntil([&] { return invalid.has_value(); }));
    EXPECT_EQ(invalid->error.code, ImageLoader::ErrorInvalidURL);
}

TEST_F(ImageLoaderTest, ProgressReachesTheExpectedSize)
{
    auto loader = makeLoader();
    QList<std::pair<qint64, qint64>> progress;
    bool done = false;
    loader->loadImageWithURL(
        server.url(QStringLiteral("/large.png")), {}, [&](qint64 received, qint64 expected) { progress << std::pair(received, expected); },
        [&](const UIImage& image, const platform::Error&, ImageCacheType, const QUrl&, bool) { done = !image.isNull(); });
    ASSERT_TRUE(testsupport::waitUntil([&] { return done; }));
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.last(), std::pair(qint64(large.size()), qint64(large.size())));
    for (qsizetype i = 1; i < progress.size(); ++i)
        EXPECT_GE(progress[i].first, progress[i - 1].first);
}

TEST_F(ImageLoaderTest, LoadsOfOneURLShareOneDownloadAndCancellingOneKeepsTheOther)
{
    auto loader = makeLoader();
    std::optional<Result> kept;
    std::optional<Result> cancelled;
    load(*loader, QStringLiteral("/slow.png"), kept);
    auto operation = load(*loader, QStringLiteral("/slow.png"), cancelled);
    ASSERT_TRUE(testsupport::waitUntil([&] { return heldCount() == 1; }));
    operation->cancel();
    releaseHeld();
    ASSERT_TRUE(testsupport::waitUntil([&] { return kept.has_value(); }));
    testsupport::spinFor(50ms);
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(server.requestCount(QStringLiteral("/slow.png")), 1);
}

TEST_F(ImageLoaderTest, ADownloadNobodyWaitsForIsAborted)
{
    auto loader = makeLoader();
    std::optional<Result> result;
    auto operation = load(*loader, QStringLiteral("/slow.png"), result);
    ASSERT_TRUE(testsupport::waitUntil([&] { return heldCount() == 1 && loader->runningDownloadCount() == 1; }));
    operation->cancel();
    ASSERT_TRUE(testsupport::waitUntil([&] { return loader->runningDownloadCount() == 0; }));
    releaseHeld();
    testsupport::spinFor(50ms);
    EXPECT_FALSE(result);
}

TEST_F(ImageLoaderTest, AShutDownNetworkAbortsItsDownloadsSilentlyAndFailsLaterOnes)
{
    ImageLoader::Configuration configuration;
    configuration.maxConcurrentDownloads = 1;
    auto loader = makeLoader(configuration);
    std::optional<Result> running, waiting, later;
    load(*loader, QStringLiteral("/slow.png"), running);
    ASSERT_TRUE(testsupport::waitUntil([&] { return heldCount() == 1; }));
    load(*loader, QStringLiteral("/a.png"), waiting);
    ASSERT_TRUE(testsupport::waitUntil([&] { return loader->waitingDownloadCount() == 1; }));

    loader->shutDownNetwork();
    EXPECT_EQ(loader->runningDownloadCount(), 0);
    EXPECT_EQ(loader->waitingDownloadCount(), 0);
    load(*loader, QStringLiteral("/b.png"), later);
    ASSERT_TRUE(testsupport::waitUntil([&] { return later.has_value(); }));
    EXPECT_EQ(later->error.code, ImageLoader::ErrorNetwork);
    releaseHeld();
    testsupport::spinFor(50ms);
    EXPECT_FALSE(running);
    EXPECT_FALSE(waiting);
    EXPECT_EQ(server.requestCount(QStringLiteral("/a.png")), 0);
    EXPECT_EQ(server.requestCount(QStringLiteral("/b.png")), 0);
}

TEST_F(ImageLoaderTest, ASlowServerTimesOut)
{
    ImageLoader::Configuration configuration;
    configuration.downloadTimeout = 300ms;
    auto loader = makeLoader(configuration);
    std::optional<Result> result;
    load(*loader, QStringLiteral("/slow.png"), result);
    ASSERT_TRUE(testsupport::waitUntil([&] { return result.has_value(); }));
    EXPECT_EQ(result->error.code, ImageLoader::ErrorNetwork);
    releaseHeld();
}

TEST_F(ImageLoaderTest, WaitingDownloadsStartMostRecentFirst)
{
    ImageLoader::Configuration configuration;
    configuration.maxConcurrentDownloads = 1;
    auto loader = makeLoader(configuration);
    std::optional<Result> slow, a, b, large;
    load(*loader, QStringLiteral("/slow.png"), slow);
    ASSERT_TRUE(testsupport::waitUntil([&] { return heldCount() == 1; }));
    load(*loader, QStringLiteral("/a.png"), a);
    load(*loader, QStringLiteral("/b.png"), b);
    load(*loader, QStringLiteral("/large.png"), large);
    ASSERT_TRUE(testsupport::waitUntil([&] { return loader->waitingDownloadCount() == 3; }));
    releaseHeld();
    ASSERT_TRUE(testsupport::waitUntil([&] { return a && b && large; }));
    QStringList order;
    for (const HttpRequest& request : server.requests())
        order << request.path();
    EXPECT_EQ(order, (QStringList{QStringLiteral("/slow.png"), QStringLiteral("/large.png"), QStringLiteral("/b.png"),
                                  QStringLiteral("/a.png")}));
}

TEST_F(ImageLoaderTest, ATransformIsAppliedOnceAndCachedUnderItsKey)
{
    auto loader = makeLoader();
    ImageLoader::Transform half{QStringLiteral("half"), [](const QImage& image) { return image.scaled(image.size() / 2); }};
    std::optional<Result> result;
    loader->loadImageWithURL(server.url(QStringLiteral("/a.png")), {}, {},
                             [&](const UIImage& image, const platform::Error&, ImageCacheType type, const QUrl&, bool) {
                                 result = Result{image, {}, type, true};
                             },
                             half);
    ASSERT_TRUE(testsupport::waitUntil([&] { return result.has_value(); }));
    EXPECT_EQ(result->image.size(), QSizeF(20, 15));
    EXPECT_EQ(loader->imageFromMemoryCache(server.url(QStringLiteral("/a.png")), QStringLiteral("half")).size(), QSizeF(20, 15));
    EXPECT_TRUE(loader->imageFromMemoryCache(server.url(QStringLiteral("/a.png"))).isNull());
}

// The application's image cache is the shared loader's disk cache: a downloaded picture's key
// names the file holding its bytes.
TEST_F(ImageLoaderTest, TheSharedLoadersDiskCacheIsTheApplicationsImageCache)
{
    ImageLoader& loader = ImageLoader::sharedManager();
    const QString key = server.url(QStringLiteral("/a.png")).toString();
    const std::optional<QString> path = imageFilePathForKey(key);
    ASSERT_TRUE(path);
    EXPECT_TRUE(path->startsWith(platform::Sandbox::cachesDirectory())) << path->toStdString();
    std::optional<platform::Error> error;
    EXPECT_EQ(getImageFileSizeForKey(key, &error), 0u) << "not downloaded yet";
    EXPECT_TRUE(error);

    std::optional<Result> result;
    load(loader, QStringLiteral("/a.png"), result);
    ASSERT_TRUE(testsupport::waitUntil([&] { return result.has_value(); }));
    ASSERT_FALSE(result->image.isNull());
    loader.diskCacheSize(); // waits for the disk queue's write

    error.reset();
    EXPECT_EQ(getImageFileSizeForKey(key, &error), std::uint64_t(small.size()));
    EXPECT_FALSE(error);
    QFile file(*path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), small);
}

// An image the application's cache is told to forget from another thread (an account's new
// logo announced on the IM queue) leaves memory, transformed copies included, and disk, so the
// next load downloads it again.
TEST_F(ImageLoaderTest, AKeyTheSharedCacheForgetsOnAnotherThreadLeavesMemoryAndDisk)
{
    ImageLoader& loader = ImageLoader::sharedManager();
    const QUrl url = server.url(QStringLiteral("/a.png"));
    const ImageLoader::Transform half{QStringLiteral("half"), [](const QImage& image) { return image.scaled(image.size() / 2); }};
    int loaded = 0;
    const auto count = [&](const UIImage&, const platform::Error&, ImageCacheType, const QUrl&, bool) { ++loaded; };
    loader.loadImageWithURL(url, {}, {}, count);
    loader.loadImageWithURL(url, {}, {}, count, half);
    ASSERT_TRUE(testsupport::waitUntil([&] { return loaded == 2; }));
    ASSERT_FALSE(loader.imageFromMemoryCache(url).isNull());
    ASSERT_FALSE(loader.imageFromMemoryCache(url, half.key).isNull());
    const QString path = imageFilePathForKey(url.toString()).value();
    loader.diskCacheSize(); // waits for the disk queue's write
    ASSERT_TRUE(QFile::exists(path));

    std::thread([key = url.toString()] { ImageCacheFiles::shared()->removeImageForKey(key); }).join();
    ASSERT_TRUE(testsupport::waitUntil([&] { return loader.imageFromMemoryCache(url).isNull(); }));
    EXPECT_TRUE(loader.imageFromMemoryCache(url, half.key).isNull());
    EXPECT_FALSE(QFile::exists(path));

    std::optional<Result> again;
    load(loader, QStringLiteral("/a.png"), again);
    ASSERT_TRUE(testsupport::waitUntil([&] { return again.has_value(); }));
    EXPECT_EQ(again->cacheType, ImageCacheType::None);
    EXPECT_EQ(server.requestCount(QStringLiteral("/a.png")), 2);
}

// The shared loader keeps its files in the sandbox the process is in now: a picture downloaded
// in a sandbox that has ended since goes to the one after it, and the ended one's folder, once
// removed, is not made again.
TEST_F(ImageLoaderTest, TheSharedLoadersDiskCacheFollowsTheSandbox)
{
    ImageLoader& loader = ImageLoader::sharedManager();
    const QUrl url = server.url(QStringLiteral("/slow.png"));
    std::optional<Result> result;
    QString endedRoot;
    {
        testsupport::TempSandbox sandbox;
        endedRoot = sandbox.root();
        EXPECT_TRUE(imageFilePathForKey(url.toString()).value().startsWith(sandbox.root())) << "the sandbox's own cache";
        load(loader, QStringLiteral("/slow.png"), result);
        ASSERT_TRUE(testsupport::waitUntil([&] { return heldCount() == 1; }));
    }
    ASSERT_FALSE(QFileInfo::exists(endedRoot));
    releaseHeld();
    ASSERT_TRUE(testsupport::waitUntil([&] { return result.has_value(); }));
    ASSERT_FALSE(result->image.isNull());
    loader.diskCacheSize(); // waits for the disk queue's write

    const QString path = imageFilePathForKey(url.toString()).value();
    EXPECT_TRUE(path.startsWith(platform::Sandbox::cachesDirectory())) << path.toStdString();
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_FALSE(QFileInfo::exists(endedRoot)) << endedRoot.toStdString();
    loader.removeImageForURL(url);
}

// A loader's owner may remove its folder as soon as the loader is gone: what the loader had
// downloaded is written by then, and nothing comes after.
TEST_F(ImageLoaderTest, ALoadersFilesAreWrittenWhenItIsGone)
{
    QString folder;
    {
        testsupport::TempDir owned;
        folder = owned.filePath(QStringLiteral("cache"));
        ImageLoader::Configuration configuration;
        configuration.diskCacheFolder = folder;
        auto loader = std::make_unique<ImageLoader>(configuration);
        std::optional<Result> result;
        load(*loader, QStringLiteral("/large.png"), result);
        ASSERT_TRUE(testsupport::waitUntil([&] { return result.has_value(); }));
        loader.reset();
        const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files);
        ASSERT_EQ(files.size(), 1);
        QFile written(files.first().filePath());
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(written.readAll(), large);
    }
    ASSERT_FALSE(QFileInfo::exists(folder));
    testsupport::spinFor(50ms);
    EXPECT_FALSE(QFileInfo::exists(folder)) << folder.toStdString();
}

TEST_F(ImageLoaderTest, AReusedAvatarCancelsItsFormerLoad)
{
    CircleAvatarView avatar(QRectF(0, 0, 40, 40));
    const UIImage placeholder(QImage(8, 8, QImage::Format_ARGB32), 1);
    int firstCompletions = 0;
    avatar.setRemoteImageWithURL(server.url(QStringLiteral("/slow.png")), placeholder, {}, {},
                                 [&](const UIImage&, const platform::Error&, ImageCacheType, const QUrl&, bool) { ++firstCompletions; });
    EXPECT_TRUE(avatar.image().isSameImage(placeholder));
    ASSERT_TRUE(testsupport::waitUntil([&] { return heldCount() == 1; }));
    const auto former = avatar.currentImageLoad();

    // The row is reused for someone else before the first picture arrived.
    std::optional<Result> second;
    avatar.setRemoteImageWithURL(server.url(QStringLiteral("/b.png")), {}, {}, {},
                                 [&](const UIImage& image, const platform::Error& error, ImageCacheType type, const QUrl&, bool finished) {
                                     second = Result{image, error, type, finished};
                                 });
    EXPECT_TRUE(former->isCancelled());
    EXPECT_TRUE(avatar.image().isNull());
    ASSERT_TRUE(testsupport::waitUntil([&] { return second.has_value(); }));
    releaseHeld();
    testsupport::spinFor(50ms);
    EXPECT_EQ(firstCompletions, 0);
    EXPECT_EQ(avatar.image().size(), QSizeF(40, 30));

    // No URL: the placeholder, no request and no completion.
    int noURLCompletions = 0;
    avatar.setRemoteImageWithURL(QUrl(), placeholder, {}, {}, [&](auto&&...) { ++noURLCompletions; });
    testsupport::spinFor(20ms);
    EXPECT_TRUE(avatar.image().isSameImage(placeholder));
    EXPECT_EQ(noURLCompletions, 0);
}
