#pragma once

#include "richtext/AnimatedImage.h"

#include "platform/Installable.h"

#include <QString>

// Where the rich-text elements get their pictures: smileys by id and chat pictures by their
// file-server key. The chat module, higher in the library graph, installs its image cache and
// picture paths at start-up; tests install fakes.
//
// The default does the least: smileys from the smiley tables, no local file for any picture
// key (so a picture shows its placeholder), and pictures decoded straight from their files.
// Called on the thread that lays a document out (the main thread for screens).
class STPictureSource : public platform::Installable<STPictureSource> {
public:
    virtual ~STPictureSource() = default;

    // The picture of a smiley id (decimal text); null when there is none.
    virtual AnimatedImage faceImageCache(const QString& smileyId);
    // The local files of a picture key, full and thumbnail; empty when the key has none.
    virtual QString pictureFilePathByKey(const QString& key);
    virtual QString pictureThumbFilePathByKey(const QString& key);
    // What a picture shows while its file is missing: still, and animated.
    virtual AnimatedImage defaultImage();
    virtual AnimatedImage defaultGifImage();
    // The picture of a key whose file is at `path`: still, animated, and an animated picture's
    // first frame only.
    virtual AnimatedImage imageCache(const QString& key, const QString& path);
    virtual AnimatedImage gifImageCache(const QString& key, const QString& path);
    virtual AnimatedImage gifStaticImageCache(const QString& key, const QString& path);
};
