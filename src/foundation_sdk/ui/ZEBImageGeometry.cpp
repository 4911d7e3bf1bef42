#include "foundation_sdk/ui/ZEBImageGeometry.h"

#include "foundation_sdk/ui/detail/ZEBBitmapContext.h"

#include "uikit/UIScreen.h"

#include <QBuffer>
#include <QImageWriter>
#include <QTransform>

#include <cmath>

namespace {

qreal deviceScaleOr1()
{
    const qreal scale = UIScreen::mainScreen()->scale();
    return scale > 1 ? scale : 1;
}

} // namespace

UIImage zeb_scaleImage(const UIImage& image, float factor)
{
    const QSizeF size = image.size() * factor;
    ZEBBitmapContext context(size, deviceScaleOr1());
    context.draw(image, QRectF(QPointF(), size));
    return context.image();
}

UIImage zeb_reSizeImage(const UIImage& image, const QSizeF& size)
{
    ZEBBitmapContext context(size, deviceScaleOr1());
    context.draw(image, QRectF(1, 1, size.width() - 2, size.height() - 2));
    return context.image();
}

UIImage zeb_imageScaleToSize(const UIImage& image, const QSizeF& size)
{
    ZEBBitmapContext context(size, UIScreen::mainScreen()->scale() > 1 ? image.scale() : 1);
    context.draw(image, QRectF(QPointF(), size));
    return context.image();
}

UIImage zeb_imageScaleWithSameProportion(const UIImage& image, const QSizeF& box)
{
    const QSizeF size = image.size();
    if (size == box || size.width() <= 0 || size.height() <= 0)
        return image;
    const qreal factor = std::min(box.width() / size.width(), box.height() / size.height());
    const QSizeF fitted(size.width() * factor, size.height() * factor);
    ZEBBitmapContext context(fitted, 1);
    context.draw(image, QRectF(QPointF(), fitted));
    const UIImage drawn = context.image();
    return drawn.isNull() ? image : drawn;
}

UIImage zeb_imageScaleCut(const UIImage& image, const QSizeF& size)
{
    const QSizeF own = image.size();
    if (own.width() < size.width() || own.height() < size.height())
        return image;
    return UIImage(image.image().copy(0, 0, qRound(size.width()), qRound(size.height())), 1);
}

UIImage zeb_imageCompress(const UIImage& image, std::int64_t imageFileSize)
{
    for (float quality = 1.0F; quality >= 0; quality -= 0.02F) {
        const QByteArray data = zeb_jpegData(image, quality);
        if (!data.isEmpty() && static_cast<std::uint64_t>(data.size()) <= static_cast<std::uint64_t>(imageFileSize))
            return zeb_imageWithJpegData(data);
    }
    return image;
}

UIImage zeb_rotateImage(const UIImage& image, double angle)
{
    const QSizeF pixels = image.size() * image.scale();
    QTransform rotation;
    rotation.rotateRadians(angle);
    const QSizeF bounds = rotation.mapRect(QRectF(QPointF(), pixels)).size();
    ZEBBitmapContext context(bounds, 1);
    QPainter& painter = context.painter();
    painter.translate(bounds.width() / 2, bounds.height() / 2);
    painter.rotate(angle * 180.0 / M_PI);
    painter.translate(-pixels.width() / 2, -pixels.height() / 2);
    context.draw(image, QRectF(QPointF(), pixels));
    return context.image();
}

QByteArray zeb_jpegData(const UIImage& image, float quality)
{
    if (image.isNull())
        return {};
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    writer.setQuality(static_cast<int>(std::lround(std::clamp(quality, 0.0F, 1.0F) * 100)));
    return writer.write(image.image()) ? data : QByteArray();
}

UIImage zeb_imageWithJpegData(const QByteArray& data)
{
    return UIImage::imageWithData(data, 1);
}
