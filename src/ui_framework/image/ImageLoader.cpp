#include "ui_framework/image/ImageLoader.h"

#include "ui_framework/detail/ImageDiskCache.h"

#include "foundation/category/ImageCacheExt.h"
#include "foundation/network/TrustedCertificates.h"

#include "platform/DispatchQueue.h"
#include "platform/Log.h"

#include <QBuffer>
#include <QCache>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSet>

#include <deque>
#include <memory>
#include <utility>
#include <vector>

namespace {

using uiframework::detail::ImageDiskCache;

// One caller waiting for a URL. The loader keeps the operation until it finishes, so a caller
// that never cancels need not keep it.
struct ImageWaiter {
    std::shared_ptr<ImageLoadOperation> operation;
    ImageLoader::ProgressBlock progress;
    ImageLoader::CompletedBlock completed;
    ImageLoader::Transform transform;
};

// One download of a URL, shared by every caller waiting for it.
struct ImageDownload {
    QUrl url;
    std::vector<ImageWaiter> waiters;
    QPointer<QNetworkReply> reply; // set while it runs
};

QString memoryKey(const QUrl& url, const QString& transformKey)
{
    const QString key = url.toString(QUrl::FullyEncoded);
    return transformKey.isEmpty() ? key : key + u'#' + transformKey;
}

// An "@2x" file name carries two pixels per point.
qreal scaleOfURL(const QUrl& url)
{
    return QFileInfo(url.path()).completeBaseName().endsWith(QStringLiteral("@2x")) ? 2.0 : 1.0;
}

// Decodes (upright); null when the bytes are no image. Off the main thread.
QImage decodeBytes(const QByteArray& data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    return reader.read();
}

// Applies the transform to a decoded image; off the main thread.
UIImage transformedImage(QImage image, const QUrl& url, const ImageLoader::Transform& transform)
{
    if (image.isNull())
        return {};
    if (transform.apply)
        image = transform.apply(image);
    return UIImage(std::move(image), scaleOfURL(url));
}

// The shared loader's disk cache as the application's image cache: the file of an image key
// (the image's URL as text) is the file the loader keeps its downloaded bytes in.
class DiskCacheFiles : public ImageCacheFiles {
public:
    explicit DiskCacheFiles(std::shared_ptr<const ImageDiskCache> disk) : m_disk(std::move(disk)) {}

    QString cachePathForKey(const QString& key) const override
    {
        // The loader keys its files by the URL's encoded form; a key written otherwise (spaces,
        // non-ASCII) names the same file.
        return m_disk->filePathForKey(QUrl(key).toString(QUrl::FullyEncoded));
    }

    // The loader's memory cache belongs to the main thread, so a removal asked for elsewhere
    // (an account event on the IM queue) is done there; a later load queued from the same
    // thread finds the image gone.
    void removeImageForKey(const QString& key) override
    {
        const QUrl url(key);
        const auto main = platform::DispatchQueue::main();
        if (main->isCurrent())
            ImageLoader::sharedManager().removeImageForURL(url);
        else
            main->async([url] { ImageLoader::sharedManager().removeImageForURL(url); });
    }

private:
    std::shared_ptr<const ImageDiskCache> m_disk;
};

platform::Error loaderError(qint64 code, const QString& description)
{
    return platform::Error::make(ImageLoader::kErrorDomain, code, description);
}

bool isAlive(const ImageWaiter& waiter)
{
    return !waiter.operation->isCancelled();
}

} // namespace

struct ImageLoader::Impl : std::enable_shared_from_this<ImageLoader::Impl> {
    Configuration configuration;
    HeadersFilter headersFilter; // main thread
    std::unique_ptr<QNetworkAccessManager> network = std::make_unique<QNetworkAccessManager>(); // null once shut down
    QCache<QString, UIImage> memory;
    platform::DispatchQueuePtr diskQueue = platform::DispatchQueue::createSerial(QStringLiteral("ImageLoader.disk"));
    std::shared_ptr<ImageDiskCache> disk; // used only on diskQueue
    QHash<QString, std::shared_ptr<ImageDownload>> downloads; // by URL: waiting and running
    QHash<QString, std::vector<ImageWaiter>> diskLookUps; // by memory key: waiting for the disk's file
    std::deque<std::shared_ptr<ImageDownload>> waiting;
    int running = 0;
    QSet<QString> failedURLs;

    void complete(const ImageWaiter& waiter, const UIImage& image, const platform::Error& error, ImageCacheType type,
                  const QUrl& url)
    {
        if (waiter.operation->isCancelled())
            return;
        waiter.operation->markFinished();
        if (waiter.completed)
            waiter.completed(image, error, type, url, true);
    }

    void lookUpDisk(const QUrl& url, ImageWaiter waiter);
    void enqueueDownload(const QUrl& url, ImageWaiter waiter);
    void startWaitingDownloads();
    void startDownload(const std::shared_ptr<ImageDownload>& download);
    void downloadFinished(const std::shared_ptr<ImageDownload>& download, QNetworkReply* reply);
    void deliverDecoded(const std::shared_ptr<ImageDownload>& download, const QByteArray& data);
    void cancelWaiter(const QUrl& url, ImageLoadOperation* operation);
    void failAll(const std::shared_ptr<ImageDownload>& download, const platform::Error& error);
    void forget(const std::shared_ptr<ImageDownload>& download);
    void shutDownNetwork();
};

ImageLoader& ImageLoader::sharedManager()
{
    static ImageLoader& loader = [] () -> ImageLoader& {
        static ImageLoader shared;
        // Its disk cache answers the application's questions about cached image files.
        ImageCacheFiles::registerShared(std::make_shared<DiskCacheFiles>(shared.d->disk));
        // It outlives the application object, but its network manager's threads must not, and
        // its disk queue can only be waited for while that object exists: the shutdown runs as
        // the object goes, whether or not its event loop ever ran (a program that ends without
        // one never sees aboutToQuit).
        qAddPostRoutine([] { shared.shutDownNetwork(); });
        return shared;
    }();
    return loader;
}

ImageLoader::ImageLoader(Configuration configuration) : d(std::make_shared<Impl>())
{
    d->configuration = configuration;
    d->memory.setMaxCost(configuration.memoryCostLimit);
    d->disk = std::make_shared<ImageDiskCache>(configuration.diskCacheFolder, configuration.diskCapacity);
}

ImageLoader::~ImageLoader()
{
    // Blocks still queued on other threads hold the state only weakly and find it gone.
    d->shutDownNetwork();
}

void ImageLoader::shutDownNetwork()
{
    d->shutDownNetwork();
}

void ImageLoader::Impl::shutDownNetwork()
{
    if (!network)
        return;
    // Nobody is told: the callers' blocks belong to a loader, or an application, going away.
    // Nor is anything written after this returns: the owner may remove the cache's folder next,
    // and a picture still being decoded would recreate it.
    if (QCoreApplication::instance()) {
        diskQueue->sync([disk = disk] { disk->stopWriting(); });
    } else {
        // Without an application object no Qt event reaches the queue's thread, so a block
        // queued there would only run as the queue ends and waiting for one would never end.
        // Nothing queued runs meanwhile either: stopping here is as good.
        disk->stopWriting();
    }
    waiting.clear();
    const auto stopped = std::exchange(downloads, {});
    for (const auto& download : stopped) {
        download->waiters.clear();
        if (download->reply)
            download->reply->abort();
    }
    network.reset();
}

const ImageLoader::Configuration& ImageLoader::configuration() const
{
    return d->configuration;
}

std::shared_ptr<ImageLoadOperation> ImageLoader::loadImageWithURL(const QUrl& url, ImageLoaderOptions options,
                                                                  ProgressBlock progress, CompletedBlock completed,
                                                                  Transform transform)
{
    const std::weak_ptr<Impl> weak = d;
    auto operation = std::make_shared<ImageLoadOperation>([weak, url](ImageLoadOperation* cancelled) {
        if (const auto impl = weak.lock())
            impl->cancelWaiter(url, cancelled);
    });
    ImageWaiter waiter{operation, std::move(progress), std::move(completed), std::move(transform)};

    auto failSoon = [this, waiter, url](qint64 code, const QString& text) {
        // Failures are reported later, never inside this call, as downloads are.
        platform::DispatchQueue::main()->async([weak = std::weak_ptr<Impl>(d), waiter, url, code, text] {
            if (const auto impl = weak.lock())
                impl->complete(waiter, {}, loaderError(code, text), ImageCacheType::None, url);
        });
    };
    if (!url.isValid() || url.isEmpty()) {
        failSoon(ErrorInvalidURL, QStringLiteral("invalid image URL"));
        return operation;
    }
    if (!options.testFlag(ImageLoaderOption::RetryFailed) && d->failedURLs.contains(url.toString(QUrl::FullyEncoded))) {
        failSoon(ErrorFailedBefore, QStringLiteral("an earlier load of this image failed"));
        return operation;
    }
    if (const UIImage* cached = d->memory.object(memoryKey(url, waiter.transform.key))) {
        d->complete(waiter, *cached, {}, ImageCacheType::Memory, url);
        return operation;
    }
    d->lookUpDisk(url, std::move(waiter));
    return operation;
}

void ImageLoader::Impl::lookUpDisk(const QUrl& url, ImageWaiter waiter)
{
    // Loads of one picture that come while its file is read join that read: every row showing
    // the picture holds the same decoded pixels, not a decode of its own.
    const QString key = memoryKey(url, waiter.transform.key);
    std::vector<ImageWaiter>& joined = diskLookUps[key];
    joined.push_back(waiter);
    if (joined.size() > 1)
        return;
    diskQueue->async([weak = weak_from_this(), disk = disk, url, key, transform = waiter.transform] {
        const QByteArray data = disk->read(url.toString(QUrl::FullyEncoded));
        const UIImage image = data.isEmpty() ? UIImage() : transformedImage(decodeBytes(data), url, transform);
        platform::DispatchQueue::main()->async([weak, url, key, image] {
            const auto impl = weak.lock();
            if (!impl)
                return;
            std::vector<ImageWaiter> waiters = impl->diskLookUps.take(key);
            std::erase_if(waiters, [](const ImageWaiter& waiter) { return !isAlive(waiter); });
            if (waiters.empty())
                return;
            if (image.isNull()) {
                for (ImageWaiter& waiter : waiters)
                    impl->enqueueDownload(url, std::move(waiter));
                return;
            }
            impl->memory.insert(key, new UIImage(image), image.image().sizeInBytes());
            for (const ImageWaiter& waiter : waiters)
                impl->complete(waiter, image, {}, ImageCacheType::Disk, url);
        });
    });
}

void ImageLoader::Impl::enqueueDownload(const QUrl& url, ImageWaiter waiter)
{
    const QString key = url.toString(QUrl::FullyEncoded);
    if (const auto joined = downloads.value(key)) {
        joined->waiters.push_back(std::move(waiter));
        return;
    }
    auto download = std::make_shared<ImageDownload>();
    download->url = url;
    download->waiters.push_back(std::move(waiter));
    downloads.insert(key, download);
    if (configuration.lastInFirstOut)
        waiting.push_front(download);
    else
        waiting.push_back(download);
    startWaitingDownloads();
}

void ImageLoader::Impl::startWaitingDownloads()
{
    while (running < configuration.maxConcurrentDownloads && !waiting.empty()) {
        auto download = waiting.front();
        waiting.pop_front();
        startDownload(download);
    }
}

void ImageLoader::Impl::startDownload(const std::shared_ptr<ImageDownload>& download)
{
    if (!network)
        return failAll(download, loaderError(ErrorNetwork, QStringLiteral("the network has been shut down")));
    QNetworkRequest request(download->url);
    request.setTransferTimeout(int(configuration.downloadTimeout.count()));
    // The deployment's extra certificate authorities (the stand-in backend's) count here too.
    request.setSslConfiguration(TrustedCertificates::sslConfiguration());
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    if (headersFilter) {
        const QMap<QString, QString> fields = headersFilter(download->url, {});
        for (auto field = fields.cbegin(); field != fields.cend(); ++field)
            request.setRawHeader(field.key().toUtf8(), field.value().toUtf8());
        // Fields meant for this host (a session cookie) must not follow a redirect elsewhere.
        if (!fields.isEmpty())
            request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    }
    QNetworkReply* reply = network->get(request);
    download->reply = reply;
    ++running;
    const std::weak_ptr<Impl> weak = weak_from_this();
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [weak, download](qint64 received, qint64 total) {
        if (!weak.lock())
            return;
        // A copy: a progress block may cancel its own load.
        const std::vector<ImageWaiter> waiters = download->waiters;
        for (const ImageWaiter& waiter : waiters) {
            if (isAlive(waiter) && waiter.progress)
                waiter.progress(received, total);
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [weak, download, reply] {
        reply->deleteLater();
        if (const auto impl = weak.lock())
            impl->downloadFinished(download, reply);
    });
}

void ImageLoader::Impl::downloadFinished(const std::shared_ptr<ImageDownload>& download, QNetworkReply* reply)
{
    --running;
    download->reply = nullptr;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::OperationCanceledError && download->waiters.empty()) {
        // Aborted because nobody waits for it any more; cancelWaiter() already forgot it.
    } else if (status >= 400) {
        failedURLs.insert(download->url.toString(QUrl::FullyEncoded));
        failAll(download, loaderError(ErrorHTTPStatus, QStringLiteral("the image server answered %1").arg(status)));
    } else if (reply->error() != QNetworkReply::NoError) {
        failAll(download, loaderError(ErrorNetwork, reply->errorString()));
    } else {
        deliverDecoded(download, reply->readAll());
    }
    startWaitingDownloads();
}

void ImageLoader::Impl::deliverDecoded(const std::shared_ptr<ImageDownload>& download, const QByteArray& data)
{
    // Each distinct transform is applied once, off the main thread; the download stays joinable
    // until then, and a caller that joins meanwhile with another transform is served here.
    QHash<QString, ImageLoader::Transform> transforms;
    for (const ImageWaiter& waiter : download->waiters)
        transforms.insert(waiter.transform.key, waiter.transform);
    platform::DispatchQueue::global()->async([weak = weak_from_this(), diskQueue = diskQueue, disk = disk, download, data,
                                              transforms] {
        const QImage decoded = decodeBytes(data);
        QHash<QString, UIImage> images;
        if (!decoded.isNull()) {
            // Only bytes that decode are kept: a page of text answered with status 200 would
            // otherwise come back from the disk on every load and fail again there.
            diskQueue->async([disk, key = download->url.toString(QUrl::FullyEncoded), data] { disk->write(key, data); });
            for (auto it = transforms.cbegin(); it != transforms.cend(); ++it)
                images.insert(it.key(), transformedImage(decoded, download->url, it.value()));
        }
        platform::DispatchQueue::main()->async([weak, download, decoded, images] {
            const auto impl = weak.lock();
            if (!impl)
                return;
            if (decoded.isNull()) {
                // Like an error status: the URL fails at once until a load asks to retry it.
                impl->failedURLs.insert(download->url.toString(QUrl::FullyEncoded));
                impl->failAll(download, loaderError(ErrorUndecodable, QStringLiteral("the data is no image")));
                return;
            }
            impl->forget(download);
            for (const ImageWaiter& waiter : download->waiters) {
                const auto found = images.constFind(waiter.transform.key);
                const UIImage image =
                    found != images.cend() ? *found : transformedImage(decoded, download->url, waiter.transform);
                impl->memory.insert(memoryKey(download->url, waiter.transform.key), new UIImage(image),
                                    image.image().sizeInBytes());
                impl->complete(waiter, image, {}, ImageCacheType::None, download->url);
            }
        });
    });
}

void ImageLoader::Impl::failAll(const std::shared_ptr<ImageDownload>& download, const platform::Error& error)
{
    forget(download);
    for (const ImageWaiter& waiter : download->waiters)
        complete(waiter, {}, error, ImageCacheType::None, download->url);
}

void ImageLoader::Impl::forget(const std::shared_ptr<ImageDownload>& download)
{
    const QString key = download->url.toString(QUrl::FullyEncoded);
    if (downloads.value(key) == download)
        downloads.remove(key);
    std::erase(waiting, download);
}

void ImageLoader::Impl::cancelWaiter(const QUrl& url, ImageLoadOperation* operation)
{
    const auto download = downloads.value(url.toString(QUrl::FullyEncoded));
    if (!download)
        return; // still looking at the disk, or already done: its blocks check the flag
    std::erase_if(download->waiters, [operation](const ImageWaiter& waiter) { return waiter.operation.get() == operation; });
    if (!download->waiters.empty())
        return;
    forget(download);
    if (download->reply)
        download->reply->abort();
}

UIImage ImageLoader::imageFromMemoryCache(const QUrl& url, const QString& transformKey) const
{
    const UIImage* cached = d->memory.object(memoryKey(url, transformKey));
    return cached ? *cached : UIImage();
}

void ImageLoader::clearMemory()
{
    d->memory.clear();
}

void ImageLoader::removeImageForURL(const QUrl& url)
{
    const QString key = url.toString(QUrl::FullyEncoded);
    const QString transformedPrefix = memoryKey(url, {}) + u'#';
    for (const QString& cached : d->memory.keys()) {
        if (cached == key || cached.startsWith(transformedPrefix))
            d->memory.remove(cached);
    }
    d->failedURLs.remove(key);
    d->diskQueue->sync([disk = d->disk, key] { disk->remove(key); });
}

void ImageLoader::clearDisk()
{
    d->diskQueue->sync([disk = d->disk] { disk->clear(); });
}

qint64 ImageLoader::memoryCacheCost() const
{
    return d->memory.totalCost();
}

qint64 ImageLoader::diskCacheSize() const
{
    qint64 size = 0;
    d->diskQueue->sync([&] { size = d->disk->size(); });
    return size;
}

void ImageLoader::setHeadersFilter(HeadersFilter filter)
{
    d->headersFilter = std::move(filter);
}

int ImageLoader::runningDownloadCount() const
{
    return d->running;
}

int ImageLoader::waitingDownloadCount() const
{
    return int(d->waiting.size());
}
