#include "shell/image/ImageSaveInterface.h"

#include "shell/image/ImageSaveNetRequest.h"

#include "shell/core/InterfaceFactory.h"
#include "ui_framework/model/ImageFileURLService.h"

namespace {

// The screen framework's picture URLs, from the image client's base URL.
class ImageSaveURLService final : public ImageFileURLService {
public:
    QString originalImageFullURLWithFileId(const QString& fileId) const override
    {
        return ImageSaveNetRequest::originalImageFullURLWithFileId(fileId);
    }
};

} // namespace

void ImageSaveInterface::registerInterface(InterfaceFactory& registry)
{
    registry.registerDefaultCreator(InterfaceFactory::kImageSaveInterface, [] { return std::make_shared<ImageSaveInterface>(); });
}

void ImageSaveInterface::registerImageURLService()
{
    ImageFileURLService::registerInstance(std::make_shared<ImageSaveURLService>());
}

void ImageSaveInterface::handleNotifyDidLogout()
{
    ImageSaveNetRequest::instance()->destoryNetManager();
}
