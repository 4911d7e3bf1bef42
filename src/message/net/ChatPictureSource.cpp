#include "message/net/ChatPictureSource.h"

#include "message/net/IMImageCache.h"
#include "message/net/PicRequestNet.h"

AnimatedImage ChatPictureSource::faceImageCache(const QString& smileyId)
{
    return IMImageCache::defaultCache().faceImageCache(smileyId);
}

QString ChatPictureSource::pictureFilePathByKey(const QString& key)
{
    return PicRequestNet::instance().pictureFilePathByKey(key);
}

QString ChatPictureSource::pictureThumbFilePathByKey(const QString& key)
{
    return PicRequestNet::instance().pictureThumbFilePathByKey(key);
}

AnimatedImage ChatPictureSource::defaultImage()
{
    const AnimatedImage placeholder = IMImageCache::defaultImage();
    return placeholder.isNull() ? STPictureSource::defaultImage() : placeholder;
}

AnimatedImage ChatPictureSource::defaultGifImage()
{
    const AnimatedImage placeholder = IMImageCache::defaultGifImage();
    return placeholder.isNull() ? STPictureSource::defaultGifImage() : placeholder;
}

// The elements pass the file they found; the cache reads the same files by key.
AnimatedImage ChatPictureSource::imageCache(const QString& key, const QString&)
{
    return IMImageCache::defaultCache().imageCache(key);
}

AnimatedImage ChatPictureSource::gifImageCache(const QString& key, const QString&)
{
    return IMImageCache::defaultCache().gifImageCache(key);
}

AnimatedImage ChatPictureSource::gifStaticImageCache(const QString& key, const QString&)
{
    return IMImageCache::defaultCache().gifStaticImageCache(key);
}
