#pragma once

#include "user/core/AvatarImageCache.h"

#include <memory>

namespace user_detail {

// The photo wall's cached avatar and portrait pictures, when the registry's photo-wall
// interface keeps any; null otherwise. Any thread.
std::shared_ptr<AvatarImageCache> photoWallPictures();

} // namespace user_detail
