#include "foundation_sdk/ui/ImageDrawing.h"

#include "uikit/UIScreen.h"

#include <QBuffer>
#include <QImageWriter>

#include <cmath>

namespace imagedrawing {

qreal screenScale()
{
    return UIScreen::mainScreen()->scale();
}

UIImage drawImage(const QSizeF& points, qreal scale, const std::function<void(QPainter&)>& draw)
{
    // A size a hair above a whole pixel count is that count, as the platform's contexts round.
    const QSize pixels(int(std::ceil(points.width() * scale - 1e-6)), int(std::ceil(points.height() * scale - 1e-6)));
    if (pixels.isEmpty())
        return {};
    QImage bitmap(pixels, QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(Qt::transparent);
    bitmap.setDevicePixelRatio(scale);
    {
        QPainter painter(&bitmap);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        draw(painter);
    }
    return UIImage(std::move(bitmap), scale);
}

void drawStretched(QPainter& painter, const UIImage& image, const QRectF& rect)
{
    if (image.isNull() || rect.isEmpty())
        return;
    painter.drawImage(rect, image.image(), QRectF(QPointF(0, 0), QSizeF(image.image().size())));
}

QByteArray jpegData(const UIImage& image, double quality)
{
    if (image.isNull())
        return {};
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(int(std::lround(std::clamp(quality, 0.0, 1.0) * 100)));
    // JPEG keeps no alpha: transparent pixels become white, as the platform's encoder does.
    QImage opaque(image.image().size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    {
        QPainter painter(&opaque);
        QImage source = image.image();
        source.setDevicePixelRatio(1);
        painter.drawImage(0, 0, source);
    }
    if (!writer.write(opaque))
        return {};
    return data;
}

UIImage decodedImage(const QByteArray& data)
{
    return UIImage::imageWithData(data, 1.0);
}

} // namespace imagedrawing
