#include "lottery/controller/detail/LotteryPictureLoads.h"

#include "ui_framework/image/ImageLoader.h"

#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"

#include <QPointer>
#include <QUrl>

namespace lottery_detail {

LotteryPictureLoads::~LotteryPictureLoads()
{
    for (const auto& load : std::as_const(m_loads))
        if (load)
            load->cancel();
}

void LotteryPictureLoads::loadPicture(UIImageView* imageView, const QString& url)
{
    if (const auto running = m_loads.take(imageView))
        running->cancel();
    if (url.isEmpty())
        return;
    const QPointer<UIImageView> target(imageView);
    auto load = ImageLoader::sharedManager().loadImageWithURL(
        QUrl(url), ImageLoaderOption::RetryFailed, {},
        [target](const UIImage& image, const platform::Error&, ImageCacheType, const QUrl&, bool) {
            if (target && !image.isNull())
                target->setImage(image);
        });
    if (load)
        m_loads.insert(imageView, std::move(load));
}

} // namespace lottery_detail
