#include "foundation_sdk/ui/ZEBImageGeometry.h"

#include "foundation_sdk/ui/ImageDrawing.h"

#include <QTransform>

#include <algorithm>

UIImage zeb_scaleImage(const UIImage& image, float factor)
{
    const QSizeF size = image.size() * qreal(factor);
    return imagedrawing::drawImage(size, imagedrawing::screenScale(), [&](QPainter& painter) {
        imagedrawing::drawStretched(painter, image, QRectF(QPointF(0, 0), size));
    });
}

UIImage zeb_reSizeImage(const UIImage& image, const QSizeF& size)
{
    return imagedrawing::drawImage(size, imagedrawing::screenScale(), [&](QPainter& painter) {
        imagedrawing::drawStretched(painter, image, QRectF(1, 1, size.width() - 2, size.height() - 2));
    });
}

UIImage zeb_imageScaleToSize(const UIImage& image, const QSizeF& size)
{
    const qreal scale = imagedrawing::screenScale() > 1 ? image.scale() : 1.0;
    return imagedrawing::drawImage(size, scale, [&](QPainter& painter) {
        imagedrawing::drawStretched(painter, image, QRectF(QPointF(0, 0), size));
    });
}

UIImage zeb_imageScaleWithSameProportion(const UIImage& image, const QSizeF& box)
{
    const QSizeF own = image.size();
    if (own == box || own.width() == 0 || own.height() == 0)
        return image;
    const qreal factor = std::min(box.width() / own.width(), box.height() / own.height());
    const QSizeF fitted = own * factor;
    const UIImage drawn = imagedrawing::drawImage(fitted, 1.0, [&](QPainter& painter) {
        imagedrawing::drawStretched(painter, image, QRectF(QPointF(0, 0), fitted));
    });
    return drawn.isNull() ? image : drawn;
}

UIImage zeb_imageScaleCut(const UIImage& image, const QSizeF& size)
{
    const QSizeF own = image.size();
    if (own.width() < size.width() || own.height() < size.height())
        return image;
    return UIImage(image.image().copy(QRect(QPoint(0, 0), size.toSize())), 1.0);
}

UIImage zeb_imageCompress(const UIImage& image, std::int64_t imageFileSize)
{
    // 1.00, 0.98, ... 0.00: fifty-one encodings at most.
    for (int step = 0; step <= 50; ++step) {
        const QByteArray data = imagedrawing::jpegData(image, 1.0 - step * 0.02);
        if (!data.isEmpty() && data.size() <= imageFileSize) {
            const UIImage decoded = imagedrawing::decodedImage(data);
            if (!decoded.isNull())
                return decoded;
        }
    }
    return image;
}

UIImage zeb_rotateImage(const UIImage& image, double angle)
{
    if (image.isNull())
        return image;
    const QSizeF pixels(image.image().size());
    const QRectF rotated = QTransform().rotateRadians(angle).mapRect(QRectF(QPointF(0, 0), pixels));
    return imagedrawing::drawImage(rotated.size(), 1.0, [&](QPainter& painter) {
        painter.translate(rotated.width() / 2, rotated.height() / 2);
        painter.rotate(qRadiansToDegrees(angle));
        imagedrawing::drawStretched(painter, image, QRectF(QPointF(-pixels.width() / 2, -pixels.height() / 2), pixels));
    });
}
