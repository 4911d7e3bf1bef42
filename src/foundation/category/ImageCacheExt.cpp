#include "foundation/category/ImageCacheExt.h"

#include <QFile>
#include <QFileInfo>

#include <mutex>

namespace {

std::mutex g_imageCacheMutex;
std::shared_ptr<ImageCacheFiles> g_imageCache; // guarded by g_imageCacheMutex

// The platform's domain and code for a file that cannot be found, so callers that check for
// them keep working.
const QString kFileErrorDomain = QStringLiteral("NSCocoaErrorDomain");
constexpr qint64 kNoSuchFile = 260;

} // namespace

void ImageCacheFiles::removeImageForKey(const QString& key)
{
    QFile::remove(cachePathForKey(key));
}

std::shared_ptr<ImageCacheFiles> ImageCacheFiles::shared()
{
    std::lock_guard lock(g_imageCacheMutex);
    return g_imageCache;
}

void ImageCacheFiles::registerShared(std::shared_ptr<ImageCacheFiles> cache)
{
    std::lock_guard lock(g_imageCacheMutex);
    g_imageCache = std::move(cache);
}

std::optional<QString> imageFilePathForKey(const QString& key)
{
    const auto cache = ImageCacheFiles::shared();
    if (!cache)
        return std::nullopt;
    return cache->cachePathForKey(key);
}

std::uint64_t getImageFileSizeForKey(const QString& key, std::optional<platform::Error>* error)
{
    const std::optional<QString> path = imageFilePathForKey(key);
    const QFileInfo file(path.value_or(QString()));
    if (path && file.isFile())
        return static_cast<std::uint64_t>(file.size());
    if (error) {
        *error = platform::Error::make(kFileErrorDomain, kNoSuchFile,
                                       QStringLiteral("The file for the image key \"%1\" doesn't exist.").arg(key));
        if (path)
            (*error)->userInfo.insert(QStringLiteral("NSFilePath"), *path);
    }
    return 0;
}
