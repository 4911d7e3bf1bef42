#pragma once

#include "platform/Error.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

// What the helpers below need of the application's shared image cache: the file in which it
// keeps an image. The image loader registers its cache at start; until then (and in tests that
// register none) there is no cache, so no image has a file.
class ImageCacheFiles {
public:
    virtual ~ImageCacheFiles() = default;

    // The file in which the cache keeps (or would keep) the image of the key. Any thread.
    virtual QString cachePathForKey(const QString& key) const = 0;

    // Forgets the key's image, so that the next load fetches it again: its file here, and
    // whatever copy a loader keeps in memory. Any thread.
    virtual void removeImageForKey(const QString& key);

    // The registered cache; none until one is registered.
    static std::shared_ptr<ImageCacheFiles> shared();
    // Registers the cache that shared() answers from now on; none removes it.
    static void registerShared(std::shared_ptr<ImageCacheFiles> cache);
};

// The cache's own file path for the key; nothing when no cache offers one.
std::optional<QString> imageFilePathForKey(const QString& key);

// The size in bytes of the cache's file for the key; 0, with `error` filled when given, when
// the file's attributes cannot be read (no cache, no file).
std::uint64_t getImageFileSizeForKey(const QString& key, std::optional<platform::Error>* error);
