#include "ui_framework/image/UIImage_Resize.h"

#include "foundation_sdk/ui/ImageDrawing.h"

namespace {

UIImage interpolatedResize(const UIImage& image, const QSizeF& size)
{
    return imagedrawing::drawImage(size, 1.0, [&](QPainter& painter) {
        imagedrawing::drawStretched(painter, image, QRectF(QPointF(0, 0), size));
    });
}

} // namespace

UIImage resizedImage(const UIImage& image, float longEdge)
{
    const QSizeF size = image.size();
    if (size.isEmpty())
        return image;
    const bool landscape = size.width() > size.height();
    const qreal factor = longEdge / (landscape ? size.width() : size.height());
    return interpolatedResize(image, size * factor);
}

UIImage resizedImageByShortEdge(const UIImage& image, float shortEdge)
{
    const QSizeF size = image.size();
    if (size.isEmpty())
        return image;
    const bool portrait = size.width() < size.height();
    const qreal factor = shortEdge / (portrait ? size.width() : size.height());
    return interpolatedResize(image, size * factor);
}

UIImage reSizeImageToSize(const UIImage& image, const QSizeF& size)
{
    return imagedrawing::drawImage(size, imagedrawing::screenScale(), [&](QPainter& painter) {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        imagedrawing::drawStretched(painter, image, QRectF(QPointF(0, 0), size));
    });
}
