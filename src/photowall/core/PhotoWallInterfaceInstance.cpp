#include "photowall/core/PhotoWallInterfaceInstance.h"

#include "shell/core/InterfaceFactory.h"

void PhotoWallInterfaceInstance::registerInterface(InterfaceFactory& registry)
{
    registry.registerDefaultCreator(InterfaceFactory::kPhotoWallInterface,
                                    [] { return std::make_shared<PhotoWallInterfaceInstance>(); });
}

std::shared_ptr<PhotoWallInterfaceInstance> PhotoWallInterfaceInstance::singleton()
{
    return std::dynamic_pointer_cast<PhotoWallInterfaceInstance>(InterfaceFactory::factory().photoWallInterface());
}

void PhotoWallInterfaceInstance::removeAvatarImageCacheForUid(std::uint64_t uid)
{
    removeAvatarSDImageCacheForUid(uid);
    removePortraitSDImageCacheForUid(uid);
}
