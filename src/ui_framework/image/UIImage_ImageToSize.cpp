#include "ui_framework/image/UIImage_ImageToSize.h"

#include "ui_framework/image/ImageDrawing.h"

#include <algorithm>

UIImage imageScaleToSize(const UIImage& image, const QSizeF& size)
{
    const qreal scale = imagedrawing::screenScale() > 1 ? image.scale() : 1.0;
    return imagedrawing::drawImage(size, scale, [&](QPainter& painter) {
        imagedrawing::drawStretched(painter, image, QRectF(QPointF(0, 0), size));
    });
}

UIImage imageScaleWithSameProportion(const UIImage& image, const QSizeF& size)
{
    const QSizeF own = image.size();
    if (own == size || own.width() == 0 || own.height() == 0)
        return image;
    const qreal factor = std::min(size.width() / own.width(), size.height() / own.height());
    const QSizeF fitted = own * factor;
    const UIImage drawn = imagedrawing::drawImage(fitted, 1.0, [&](QPainter& painter) {
        imagedrawing::drawStretched(painter, image, QRectF(QPointF(0, 0), fitted));
    });
    return drawn.isNull() ? image : drawn;
}

UIImage imageScaleCut(const UIImage& image, const QSizeF& size)
{
    const QSizeF own = image.size();
    if (own.width() < size.width() || own.height() < size.height())
        return image;
    return UIImage(image.image().copy(QRect(QPoint(0, 0), size.toSize())), 1.0);
}

UIImage imageCompress(const UIImage& image, qint64 byteLimit)
{
    // 1.00, 0.98, ... 0.00: fifty-one encodings at most.
    for (int step = 0; step <= 50; ++step) {
        const QByteArray data = imagedrawing::jpegData(image, 1.0 - step * 0.02);
        if (!data.isEmpty() && data.size() <= byteLimit) {
            const UIImage decoded = imagedrawing::decodedImage(data);
            if (!decoded.isNull())
                return decoded;
        }
    }
    return image;
}
