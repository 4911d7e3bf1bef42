#include "richtext/STPictureSource.h"

#include "richtext/ImageManager.h"

#include <QColor>
#include <QImage>

namespace {

// A light square the size of a small thumbnail: something to lay out and show until the
// chat module's own placeholder is installed.
AnimatedImage plainPlaceholder()
{
    static const AnimatedImage placeholder = [] {
        QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(0xe6, 0xe6, 0xe6));
        return AnimatedImage::fromFrame(image);
    }();
    return placeholder;
}

} // namespace

AnimatedImage STPictureSource::faceImageCache(const QString& smileyId)
{
    bool ok = false;
    const qint64 id = smileyId.toLongLong(&ok);
    return ok ? ImageManager::instance().smileyForId(id) : AnimatedImage();
}

QString STPictureSource::pictureFilePathByKey(const QString&)
{
    return {};
}

QString STPictureSource::pictureThumbFilePathByKey(const QString&)
{
    return {};
}

AnimatedImage STPictureSource::defaultImage()
{
    return plainPlaceholder();
}

AnimatedImage STPictureSource::defaultGifImage()
{
    return plainPlaceholder();
}

AnimatedImage STPictureSource::imageCache(const QString&, const QString& path)
{
    return AnimatedImage::fromFile(path);
}

AnimatedImage STPictureSource::gifImageCache(const QString&, const QString& path)
{
    return AnimatedImage::fromFile(path);
}

AnimatedImage STPictureSource::gifStaticImageCache(const QString&, const QString& path)
{
    const AnimatedImage picture = AnimatedImage::fromFile(path);
    return picture.isNull() ? picture : AnimatedImage::fromFrame(picture.firstFrame());
}
