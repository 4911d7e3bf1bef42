#pragma once

#include "photowall/wall/YbQXViewPhotoWallCellDuty.h"

#include "ui_framework/image/ImageLoader.h"

#include <QPointer>
#include <QUrl>

#include <memory>

namespace photowall {

// A card's picture loaded from `url` (an earlier failure tried again): once the load has
// finished, and only while the card lives, `landed(card, image)` shows it (a null image when
// none came) and `completion` hears the outcome. The card keeps the operation to stop it.
// Main thread.
template<typename Card, typename Landed>
std::shared_ptr<ImageLoadOperation> loadCardPicture(Card* card, const QUrl& url, Landed landed,
                                                    YbQXViewPhotoWallCellDuty::LoadCompletion completion)
{
    const QPointer<Card> self(card);
    return ImageLoader::sharedManager().loadImageWithURL(
        url, ImageLoaderOption::RetryFailed, {},
        [self, landed = std::move(landed), completion = std::move(completion)](
            const UIImage& image, const platform::Error& error, ImageCacheType, const QUrl&, bool finished) {
            if (!self || !finished)
                return;
            landed(self.data(), image);
            if (image.isNull())
                completion(self, error);
            else
                completion(self, std::nullopt);
        });
}

} // namespace photowall
