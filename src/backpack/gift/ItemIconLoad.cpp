#include "backpack/gift/ItemIconLoad.h"

#include "ui_framework/image/ImageLoader.h"

#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"

#include <QPointer>
#include <QUrl>

namespace backpack_gift {

std::shared_ptr<ImageLoadOperation> loadItemIcon(UIImageView* view, const QString& url)
{
    view->setImage(UIImage::imageNamed(QStringLiteral("backpack_default_loading.png")));
    const QUrl address(url);
    if (address.scheme() != u"http" && address.scheme() != u"https")
        return nullptr;
    const QPointer<UIImageView> picture(view);
    return ImageLoader::sharedManager().loadImageWithURL(
        address, ImageLoaderOption::RetryFailed, {},
        [picture](const UIImage& image, const platform::Error&, ImageCacheType, const QUrl&, bool) {
            if (picture && !image.isNull())
                picture->setImage(image);
        });
}

} // namespace backpack_gift
