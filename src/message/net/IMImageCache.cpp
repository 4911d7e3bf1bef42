#include "message/net/IMImageCache.h"

#include "message/net/PicRequestNet.h"

#include "richtext/ImageManager.h"

#include "platform/Bundle.h"

#include <QFileInfo>

namespace {

bool isAnimatedSticker(qint64 id)
{
    return (id >= 281 && id <= 296) || (id >= 1120 && id <= 1135);
}

QString kindPrefix(int kind)
{
    return QString::number(kind) + u':';
}

AnimatedImage resourceImage(const QString& name, const QString& folder = QString())
{
    const QString path = platform::Bundle::mainBundle().pathForResource(name, QString(), folder);
    return path.isEmpty() ? AnimatedImage() : AnimatedImage::fromFile(path);
}

// A placeholder picture: the images folder keeps it at double scale ("name@2x.png"), which
// shows at half its pixel size.
AnimatedImage placeholderImage(const QString& name)
{
    if (AnimatedImage image = resourceImage(name); !image.isNull())
        return image;
    const QString doubled = QFileInfo(name).completeBaseName() + QStringLiteral("@2x.") + QFileInfo(name).suffix();
    const QString path = platform::Bundle::mainBundle().pathForResource(doubled, QString(), QStringLiteral("images"));
    QImage image(path);
    if (path.isEmpty() || image.isNull())
        return AnimatedImage();
    image.setDevicePixelRatio(2);
    return AnimatedImage::fromFrame(image);
}

} // namespace

IMImageCache& IMImageCache::defaultCache()
{
    static IMImageCache cache;
    return cache;
}

AnimatedImage IMImageCache::cached(Kind kind, const QString& key, const std::function<AnimatedImage()>& make)
{
    const QString cacheKey = kindPrefix(static_cast<int>(kind)) + key;
    {
        std::lock_guard lock(m_mutex);
        const auto found = m_cache.constFind(cacheKey);
        if (found != m_cache.constEnd())
            return *found;
    }
    // Decoded outside the lock: two threads may decode one picture at once, the last one stays.
    const AnimatedImage image = make();
    if (!image.isNull()) {
        std::lock_guard lock(m_mutex);
        m_cache.insert(cacheKey, image);
    }
    return image;
}

AnimatedImage IMImageCache::imageCache(const QString& key)
{
    return cached(Kind::Thumbnail, key, [&] {
        const QString path = PicRequestNet::instance().pictureThumbFilePathByKey(key);
        return path.isEmpty() ? AnimatedImage() : AnimatedImage::fromFile(path);
    });
}

AnimatedImage IMImageCache::gifImageCache(const QString& key)
{
    return cached(Kind::Gif, key, [&] {
        const QString path = PicRequestNet::instance().pictureFilePathByKey(key);
        return path.isEmpty() ? AnimatedImage() : AnimatedImage::fromFile(path);
    });
}

AnimatedImage IMImageCache::gifStaticImageCache(const QString& key)
{
    return cached(Kind::GifStill, key, [&] {
        const QString path = PicRequestNet::instance().pictureFilePathByKey(key);
        const AnimatedImage picture = path.isEmpty() ? AnimatedImage() : AnimatedImage::fromFile(path);
        return picture.isNull() ? picture : AnimatedImage::fromFrame(picture.firstFrame());
    });
}

AnimatedImage IMImageCache::faceImageCache(const QString& smileyId)
{
    return cached(Kind::Smiley, smileyId, [&] {
        bool ok = false;
        const qint64 id = smileyId.toLongLong(&ok);
        if (!ok)
            return AnimatedImage();
        if (isAnimatedSticker(id))
            return resourceImage(QStringLiteral("smiley%1.gif").arg(id), QStringLiteral("smiley"));
        return ImageManager::instance().smileyForId(id);
    });
}

AnimatedImage IMImageCache::defaultImage()
{
    return placeholderImage(QStringLiteral("pic_start.png"));
}

AnimatedImage IMImageCache::defaultGifImage()
{
    return placeholderImage(QStringLiteral("gif_default.png"));
}

void IMImageCache::clearCache()
{
    std::lock_guard lock(m_mutex);
    m_cache.clear();
}
