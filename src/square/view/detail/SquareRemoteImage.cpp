#include "square/view/detail/SquareRemoteImage.h"

#include "ui_framework/image/ImageLoader.h"

#include "uikit/UIImageView.h"

#include <QPointer>
#include <QUrl>

namespace square_images {

void setImageWithURL(UIImageView* view, const QString& address, const UIImage& placeholder,
                     std::shared_ptr<ImageLoadOperation>& load)
{
    clearImage(view, load);
    view->setImage(placeholder);
    if (address.isEmpty())
        return;
    const QPointer<UIImageView> guard(view);
    load = ImageLoader::sharedManager().loadImageWithURL(
        QUrl(address), ImageLoaderOption::RetryFailed, {},
        [guard](const UIImage& image, const platform::Error&, ImageCacheType, const QUrl&, bool) {
            if (guard && !image.isNull())
                guard->setImage(image);
        });
}

void clearImage(UIImageView* view, std::shared_ptr<ImageLoadOperation>& load)
{
    if (load)
        load->cancel();
    load.reset();
    view->setImage(UIImage());
}

} // namespace square_images
