#pragma once

#include <cstdint>

// What the user module asks of the photo-wall module when a person's avatar changes: drop that
// person's cached avatar and portrait pictures. The photo-wall module's interface object
// implements it; without one, the pictures expire from the image cache on their own.
class AvatarImageCache {
public:
    virtual ~AvatarImageCache() = default;
    virtual void removeAvatarImageCacheForUid(std::uint64_t uid) = 0;
};
