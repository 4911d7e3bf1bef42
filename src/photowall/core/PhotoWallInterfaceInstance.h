#pragma once

#include "photowall/core/YbQXPhotoWallSearchCondition.h"

#include "user/core/AvatarImageCache.h"

#include "shell/core/BaseInterface.h"

#include <QList>

#include <cstdint>
#include <memory>

class InterfaceFactory;
class UIViewController;

// The photo wall's interface object, in the registry's photo-wall slot, as the lower modules
// reach it. This face answers nothing and removes nothing; the photo-wall module (src/photowall)
// registers the object that has the walls, the schoolmate search and the image cache.
class PhotoWallInterfaceInstance : public BaseInterface, public AvatarImageCache {
public:
    // Registers the creator of this interface, unless one is registered already.
    static void registerInterface(InterfaceFactory& registry);
    // The registry's photo-wall object; nothing when the slot holds another kind.
    static std::shared_ptr<PhotoWallInterfaceInstance> singleton();

    // The wall of a style (0 a waterfall, else a grid) over a kind of people (0 the followed
    // users, else the schoolmates), ready to push; the caller owns it. Main thread. None here.
    virtual UIViewController* photoWallViewControllerWithStyleType(int /*styleType*/, int /*dataType*/) { return nullptr; }

    // The user ids of the schoolmates at positions offset to offset + amount - 1 of the
    // condition's result, from the search cache, which is rebuilt first when asked or when it
    // holds no result for the condition's keyword. Blocks on the stores: background threads
    // only. Nothing here.
    virtual QList<std::uint64_t> getSchoolmateDetailUserInfoWithSearchCondition(
        const YbQXPhotoWallSearchCondition& /*condition*/, bool /*resetCache*/)
    {
        return {};
    }

    // Drop the user's cached pictures, so that the next display loads them afresh: the avatars
    // (every size), the two portraits, the photo-wall pictures. Nothing here.
    virtual void removeAvatarSDImageCacheForUid(std::uint64_t /*uid*/) {}
    virtual void removePortraitSDImageCacheForUid(std::uint64_t /*uid*/) {}
    virtual void removePhotoWallSDImageCacheForUid(std::uint64_t /*uid*/) {}
    // The avatars and both portraits.
    void removeAvatarImageCacheForUid(std::uint64_t uid) override;
};
