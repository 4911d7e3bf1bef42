#include "app_center/msgcell/AppIcons.h"

#include "app_center/ApplicationCenterInteface.h"

#include "ui_framework/image/ImageLoader.h"

#include "shell/core/InterfaceFactory.h"

#include "uikit/UIImageView.h"

#include <QPointer>

namespace AppIcons {

QUrl iconUrl(std::uint32_t appId, const QString& code)
{
    const auto centre = InterfaceFactory::factory().interfaceFor<ApplicationCenterInteface>(
        InterfaceFactory::kApplicationCenterInteface);
    return centre ? QUrl(centre->getAppIconURL(appId, code)) : QUrl();
}

UIImage placeholder()
{
    return UIImage::imageNamed(kPlaceholderName);
}

std::shared_ptr<ImageLoadOperation> loadIcon(UIImageView* view, std::uint32_t appId, const QString& code)
{
    view->setImage(placeholder());
    const QUrl url = iconUrl(appId, code);
    if (url.isEmpty())
        return nullptr;
    const QPointer<UIImageView> target = view;
    return ImageLoader::sharedManager().loadImageWithURL(
        url, ImageLoaderOption::RetryFailed, {},
        [target](const UIImage& image, const platform::Error&, ImageCacheType, const QUrl&, bool finished) {
            if (target && finished && !image.isNull())
                target->setImage(image);
        });
}

} // namespace AppIcons
