#include "photowall/PhotoWallModuleInterfaceInstance.h"

#include "photowall/controller/YbQXVwCtrlModulePhotoWall.h"
#include "photowall/controller/YbQXVwCtrlPeopleAlbum.h"
#include "photowall/detail/PictureUrls.h"

#include "personal_home/AlbumScreen.h"

#include "shell/core/InterfaceFactory.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "ui_framework/image/ImageLoader.h"

#include "user/model/DetailUserInfoUrls.h"

#include "platform/DispatchQueue.h"

#include <QCoreApplication>
#include <QThread>

namespace {

// The own home page's album row.
class PeopleAlbumScreen final : public AlbumScreen {
public:
    bool hasAlbum() const override { return true; }
    UIViewController* createPeopleAlbum(std::uint64_t uid, const QString& userName) override
    {
        return new YbQXVwCtrlPeopleAlbum(uid, userName);
    }
};

} // namespace

void PhotoWallModuleInterfaceInstance::registerInterface(InterfaceFactory& registry)
{
    registry.registerDefaultCreator(InterfaceFactory::kPhotoWallInterface,
                                    [] { return std::make_shared<PhotoWallModuleInterfaceInstance>(); });
    AlbumScreen::install(std::make_shared<PeopleAlbumScreen>());
}

QList<QUrl> PhotoWallModuleInterfaceInstance::avatarImageURLs(std::uint64_t uid)
{
    QList<QUrl> urls;
    for (int spec = 0; spec <= 3; ++spec)
        urls.append(DetailUserInfoUrls::getUserAvatarUrlWithUid(uid, spec, photowall_detail::kOwnPicture));
    return urls;
}

QList<QUrl> PhotoWallModuleInterfaceInstance::portraitImageURLs(std::uint64_t uid)
{
    QList<QUrl> urls;
    for (int type = 0; type <= 1; ++type)
        urls.append(DetailUserInfoUrls::getUserPortraitUrlWithUid(uid, type).value_or(QUrl()));
    return urls;
}

QList<QUrl> PhotoWallModuleInterfaceInstance::photoWallImageURLs(std::uint64_t uid)
{
    return {DetailUserInfoUrls::getUserPhotowallUrlWithUid(uid, 0), DetailUserInfoUrls::getUserPhotowallUrlWithUid(uid, 1)};
}

UIViewController* PhotoWallModuleInterfaceInstance::photoWallViewControllerWithStyleType(int styleType, int dataType)
{
    return ZqBaseViewController::create<YbQXVwCtrlModulePhotoWall>(styleType, dataType);
}

QList<std::uint64_t> PhotoWallModuleInterfaceInstance::getSchoolmateDetailUserInfoWithSearchCondition(
    const YbQXPhotoWallSearchCondition& condition, bool resetCache)
{
    return m_schoolmates.page(condition, resetCache);
}

void PhotoWallModuleInterfaceInstance::removeAvatarSDImageCacheForUid(std::uint64_t uid)
{
    removeCachedImages(avatarImageURLs(uid));
}

void PhotoWallModuleInterfaceInstance::removePortraitSDImageCacheForUid(std::uint64_t uid)
{
    removeCachedImages(portraitImageURLs(uid));
}

void PhotoWallModuleInterfaceInstance::removePhotoWallSDImageCacheForUid(std::uint64_t uid)
{
    removeCachedImages(photoWallImageURLs(uid));
}

void PhotoWallModuleInterfaceInstance::handleNotifyDidLogout()
{
    m_schoolmates.clear();
}

void PhotoWallModuleInterfaceInstance::removeCachedImage(const QUrl& url)
{
    ImageLoader::sharedManager().removeImageForURL(url);
}

void PhotoWallModuleInterfaceInstance::removeCachedImages(const QList<QUrl>& urls)
{
    // The image loader is the main thread's; the user module forgets changed avatars from the
    // background queue that reads their increments.
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        for (const QUrl& url : urls)
            removeCachedImage(url);
        return;
    }
    dispatch_async_counted(platform::DispatchQueue::main(), [weak = weak_from_this(), urls] {
        if (const auto self = weak.lock())
            self->removeCachedImages(urls);
    });
}
