#pragma once

#include "ui_framework/image/ImageLoadOperation.h"

#include "uikit/UIImage.h"

#include "platform/Error.h"

#include <QFlags>
#include <QImage>
#include <QMap>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>

// Where a loaded image came from.
enum class ImageCacheType { None, Disk, Memory };

enum class ImageLoaderOption : unsigned {
    // Try a URL again although an earlier load of it failed (otherwise it fails at once).
    RetryFailed = 1u << 0,
};
Q_DECLARE_FLAGS(ImageLoaderOptions, ImageLoaderOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(ImageLoaderOptions)

// The remote images of the application (avatars, pictures): downloaded with
// QNetworkAccessManager, decoded off the main thread, kept in a memory cache of decoded images
// (limited by their bytes) and a disk cache of the downloaded bytes under Library/Caches
// (limited by its size, oldest files dropped first).
//
// Loads of the same URL share one download. At most `maxConcurrentDownloads` downloads run at
// once; the others wait, the most recently asked first, so the rows on screen now come before
// the rows scrolled past. Each load answers an ImageLoadOperation, which the caller keeps to
// cancel it (a reused row asking for another picture): its blocks are dropped, and a download
// nobody waits for any more is aborted. Main thread only; blocks run on the main thread.
class ImageLoader {
public:
    struct Configuration {
        qint64 memoryCostLimit = 10'485'760;     // bytes of decoded images
        qint64 diskCapacity = 1'073'741'824;     // bytes of downloaded files
        std::chrono::milliseconds downloadTimeout{60'000};
        int maxConcurrentDownloads = 20;
        bool lastInFirstOut = true;
        QString diskCacheFolder;                  // empty: Library/Caches/ImageCache, wherever the sandbox is
    };

    // Received bytes, and the bytes expected (-1 when the server did not say).
    using ProgressBlock = std::function<void(qint64 receivedSize, qint64 expectedSize)>;
    // The image (null on failure), the error (empty code 0 on success), where it came from, the
    // URL, and whether the load is finished.
    using CompletedBlock = std::function<void(const UIImage& image, const platform::Error& error, ImageCacheType cacheType,
                                              const QUrl& url, bool finished)>;
    // A step applied to each decoded image before it is cached and handed out (an avatar's
    // scaling and rounding), off the main thread; `key` names it in the memory cache.
    struct Transform {
        QString key;
        std::function<QImage(const QImage&)> apply;
    };

    // The header fields of a download, given its URL and the fields so far (the user module
    // adds the session cookie for the platform's own hosts while a user is logged in).
    using HeadersFilter = std::function<QMap<QString, QString>(const QUrl& url, const QMap<QString, QString>& fields)>;

    static inline const QString kErrorDomain = QStringLiteral("tovane.ui.ImageLoaderErrorDomain");
    enum ErrorCode : qint64 {
        ErrorInvalidURL = 1,
        ErrorFailedBefore = 2, // an earlier load of the URL failed (see RetryFailed)
        ErrorHTTPStatus = 3,   // the server answered with a status of 400 or more
        ErrorNetwork = 4,      // the download failed or timed out
        ErrorUndecodable = 5,  // the bytes are no image
    };

    // The application's loader, with the default configuration.
    static ImageLoader& sharedManager();

    explicit ImageLoader(Configuration configuration);
    ImageLoader() : ImageLoader(Configuration{}) {}
    ~ImageLoader();
    ImageLoader(const ImageLoader&) = delete;
    ImageLoader& operator=(const ImageLoader&) = delete;

    // Starts a load. A memory-cache hit completes before this returns; everything else
    // completes later. The operation cancels it.
    std::shared_ptr<ImageLoadOperation> loadImageWithURL(const QUrl& url, ImageLoaderOptions options = {},
                                                         ProgressBlock progress = {}, CompletedBlock completed = {},
                                                         Transform transform = {});

    // The decoded image of a URL (and transform) in the memory cache; null when not there.
    UIImage imageFromMemoryCache(const QUrl& url, const QString& transformKey = {}) const;
    void clearMemory();
    // Forgets the URL's image (its copies in memory, transformed or not, and its bytes on
    // disk), so the next load downloads it again; waits for the disk queue.
    void removeImageForURL(const QUrl& url);
    // Empties the disk cache; waits for the disk queue.
    void clearDisk();
    qint64 memoryCacheCost() const;
    // Bytes in the disk cache; waits for the disk queue.
    qint64 diskCacheSize() const;

    // Aborts every download without telling its callers and closes the network: later loads
    // that need a download fail, and nothing more is written to the disk cache (a picture still
    // being decoded is not kept). Waits for the disk queue's running write while an application
    // object exists. The shared loader does this as the application object goes, whether or not
    // its event loop ran; a loader does it as it is destroyed.
    void shutDownNetwork();

    // Applies to the downloads started from now on; an empty filter removes it.
    void setHeadersFilter(HeadersFilter filter);

    int runningDownloadCount() const;
    int waitingDownloadCount() const;
    const Configuration& configuration() const;

private:
    struct Impl;
    std::shared_ptr<Impl> d;
};
