#include "user/detail/PhotoWallPictures.h"

#include "shell/core/InterfaceFactory.h"

namespace user_detail {

std::shared_ptr<AvatarImageCache> photoWallPictures()
{
    return std::dynamic_pointer_cast<AvatarImageCache>(
        InterfaceFactory::factory().interfaceFor(InterfaceFactory::kPhotoWallInterface));
}

} // namespace user_detail
