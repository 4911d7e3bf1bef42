#include "ui_framework/image/UIImage_RoundCorner.h"

#include "foundation_sdk/ui/ImageDrawing.h"

#include <QPainterPath>

#include <algorithm>

bool hasAlpha(const UIImage& image)
{
    return image.image().hasAlphaChannel();
}

UIImage imageWithAlpha(const UIImage& image)
{
    if (image.isNull() || hasAlpha(image))
        return image;
    return UIImage(image.image().convertToFormat(QImage::Format_ARGB32_Premultiplied), image.scale());
}

UIImage roundedCornerImage(const UIImage& image, int cornerSize, int borderSize)
{
    if (image.isNull())
        return image;
    const qreal scale = std::max<qreal>(1.0, image.scale());
    QImage source = imageWithAlpha(image).image();
    source.setDevicePixelRatio(1);
    QImage rounded(source.size(), QImage::Format_ARGB32_Premultiplied);
    rounded.fill(Qt::transparent);
    {
        QPainter painter(&rounded);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF clip = QRectF(rounded.rect()).adjusted(borderSize * scale, borderSize * scale, -borderSize * scale,
                                                             -borderSize * scale);
        QPainterPath path;
        path.addRoundedRect(clip, cornerSize * scale, cornerSize * scale);
        painter.setClipPath(path);
        painter.drawImage(0, 0, source);
    }
    return UIImage(std::move(rounded), image.scale());
}

UIImage imageWithRadius(const UIImage& image, float radius, float width, float height)
{
    const QSizeF canvas(width, height);
    return imagedrawing::drawImage(canvas, 1.0, [&](QPainter& painter) {
        QPainterPath path;
        path.addRoundedRect(QRectF(QPointF(0, 0), canvas), radius, radius);
        painter.setClipPath(path);
        imagedrawing::drawStretched(painter, image, QRectF(QPointF(0, 0), image.size()));
    });
}
