#pragma once

#include "richtext/STPictureSource.h"

// The rich-text picture source of the chat: the picture client's folders and the chat image
// cache, with the resources' placeholders when they ship (else the default's). Installed at
// start-up (installMediaServices).
class ChatPictureSource : public STPictureSource {
public:
    AnimatedImage faceImageCache(const QString& smileyId) override;
    QString pictureFilePathByKey(const QString& key) override;
    QString pictureThumbFilePathByKey(const QString& key) override;
    AnimatedImage defaultImage() override;
    AnimatedImage defaultGifImage() override;
    AnimatedImage imageCache(const QString& key, const QString& path) override;
    AnimatedImage gifImageCache(const QString& key, const QString& path) override;
    AnimatedImage gifStaticImageCache(const QString& key, const QString& path) override;
};
