#pragma once

#include "photowall/core/PhotoWallInterfaceInstance.h"
#include "photowall/detail/SchoolmateSearchCache.h"

#include <QList>
#include <QUrl>

#include <memory>

class InterfaceFactory;

// The photo-wall module's interface object in the registry's photo-wall slot: the walls'
// screens, the schoolmate search with its result cache, and the removals of a user's pictures
// from the shared image loader (which is also what the user module asks when an avatar
// changes).
class PhotoWallModuleInterfaceInstance : public PhotoWallInterfaceInstance,
                                         public std::enable_shared_from_this<PhotoWallModuleInterfaceInstance> {
public:
    // Registers the creator of this interface, unless one is registered already.
    static void registerInterface(InterfaceFactory& registry);

    // The pictures each removal drops: the avatars at 40, 100, 152 and 640 pixels, the
    // original and normal portraits, the photo-wall pictures at 300 and 1920 pixels.
    static QList<QUrl> avatarImageURLs(std::uint64_t uid);
    static QList<QUrl> portraitImageURLs(std::uint64_t uid);
    static QList<QUrl> photoWallImageURLs(std::uint64_t uid);

    UIViewController* photoWallViewControllerWithStyleType(int styleType, int dataType) override;
    QList<std::uint64_t> getSchoolmateDetailUserInfoWithSearchCondition(const YbQXPhotoWallSearchCondition& condition,
                                                                        bool resetCache) override;
    void removeAvatarSDImageCacheForUid(std::uint64_t uid) override;
    void removePortraitSDImageCacheForUid(std::uint64_t uid) override;
    void removePhotoWallSDImageCacheForUid(std::uint64_t uid) override;

    // The next user's schoolmates are searched afresh.
    void handleNotifyDidLogout() override;

protected:
    // Forgets one picture in the shared image loader. Main thread.
    virtual void removeCachedImage(const QUrl& url);

private:
    // On the main thread; from another thread the removal is handed to it.
    void removeCachedImages(const QList<QUrl>& urls);

    photowall_detail::SchoolmateSearchCache m_schoolmates;
};
