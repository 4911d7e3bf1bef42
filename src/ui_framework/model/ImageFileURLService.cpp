#include "ui_framework/model/ImageFileURLService.h"

#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

#include <mutex>

namespace {

struct RegisteredImageFileURLService {
    std::mutex mutex;
    std::shared_ptr<ImageFileURLService> service; // guarded by mutex
};

RegisteredImageFileURLService& registeredImageFileURLService()
{
    static RegisteredImageFileURLService registered;
    return registered;
}

} // namespace

ImageFileURLService& ImageFileURLService::instance()
{
    static ImageFileURLService fallback;
    auto& registered = registeredImageFileURLService();
    const std::lock_guard lock(registered.mutex);
    // The registered object is kept alive by the registry until it is replaced; callers use
    // the answer at once, as the shell's class operation is used.
    return registered.service ? *registered.service : fallback;
}

void ImageFileURLService::registerInstance(std::shared_ptr<ImageFileURLService> service)
{
    auto& registered = registeredImageFileURLService();
    const std::lock_guard lock(registered.mutex);
    registered.service = std::move(service);
}

QString ImageFileURLService::originalImageFullURLWithFileId(const QString& fileId) const
{
    return baseURL() + QStringLiteral("/show/file/fid/") + fileId;
}

QString ImageFileURLService::baseURL() const
{
    return baseURLWithScheme(
        zq_fileConfigFileSystemURL(ZqBaseFileConfigManager::shareManager().middlewareApiAttributes()).toString());
}

QString ImageFileURLService::baseURLWithScheme(const QString& configured)
{
    if (configured.startsWith(QStringLiteral("http://")) || configured.startsWith(QStringLiteral("https://")))
        return configured;
    return QStringLiteral("https://") + configured;
}
