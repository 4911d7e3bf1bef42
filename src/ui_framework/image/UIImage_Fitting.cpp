#include "ui_framework/image/UIImage_Fitting.h"

#include "foundation_sdk/ui/ImageDrawing.h"

#include <algorithm>

namespace {

bool fitsInside(const QSizeF& image, const QSizeF& size)
{
    return image.width() < size.width() && image.height() < size.height();
}

} // namespace

UIImage imageWithImage(const UIImage& image, const QSizeF& size, const QRectF& rect)
{
    const qreal scale = imagedrawing::screenScale() == 2 ? 2 : 1;
    return imagedrawing::drawImage(size, scale,
                                   [&](QPainter& painter) { imagedrawing::drawStretched(painter, image, rect); });
}

UIImage imageWithImageScaledToFitToSize(const UIImage& image, const QSizeF& size)
{
    const QSizeF from = image.size();
    if (image.isNull() || fitsInside(from, size))
        return image;
    const qreal factor = std::min(size.width() / from.width(), size.height() / from.height());
    const QSizeF canvas = from * factor;
    return imageWithImage(image, canvas, QRectF(QPointF(0, 0), canvas));
}

UIImage imageWithImageScaledToFillToSize(const UIImage& image, const QSizeF& size)
{
    const QSizeF from = image.size();
    if (image.isNull() || fitsInside(from, size))
        return image;
    const qreal factor = std::max(size.width() / from.width(), size.height() / from.height());
    const QSizeF drawn = from * factor;
    // The axis that overflows is centred; the other starts at 0.
    const QPointF offset(drawn.width() > size.width() ? -(drawn.width() - size.width()) / 2 : 0,
                         drawn.height() > size.height() ? -(drawn.height() - size.height()) / 2 : 0);
    return imageWithImage(image, size, QRectF(offset, drawn));
}
