#pragma once

#include "richtext/AnimatedImage.h"

#include <QHash>
#include <QString>

#include <mutex>

// The decoded pictures the chat bubbles draw: thumbnails, GIFs (animated or still) and smileys,
// each read from its file once and kept until clearCache(). Every kind has its own key space,
// so a thumbnail stored under a key never stands in for that key's animated GIF. Any thread.
class IMImageCache {
public:
    static IMImageCache& defaultCache();

    // The thumbnail of the key, from the picture client's thumbnail folder; null when missing
    // or not a picture.
    AnimatedImage imageCache(const QString& key);
    // The full-size GIF of the key, animated; and its first frame only.
    AnimatedImage gifImageCache(const QString& key);
    AnimatedImage gifStaticImageCache(const QString& key);
    // The smiley of an id: the animated stickers (281-296, 1120-1135) from their GIF resources,
    // the others from the smiley tables.
    AnimatedImage faceImageCache(const QString& smileyId);

    // The placeholders "pic_start.png" and "gif_default.png" among the resources (not cached
    // here); null when the resources lack them.
    static AnimatedImage defaultImage();
    static AnimatedImage defaultGifImage();

    void clearCache();

private:
    enum class Kind { Thumbnail, Gif, GifStill, Smiley };
    // From the cache, else made and stored when not null.
    AnimatedImage cached(Kind kind, const QString& key, const std::function<AnimatedImage()>& make);

    std::mutex m_mutex;
    QHash<QString, AnimatedImage> m_cache; // guarded by m_mutex
};
