#include "ui_framework/image/UIImage_Shadow.h"

#include "foundation_sdk/ui/ImageDrawing.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// One pass of a box blur of `radius` pixels along rows (or columns) of a premultiplied image.
void boxBlurPass(QImage& image, int radius, bool horizontal)
{
    const int w = image.width();
    const int h = image.height();
    const int lines = horizontal ? h : w;
    const int length = horizontal ? w : h;
    std::vector<QRgb> line(static_cast<size_t>(length));
    for (int l = 0; l < lines; ++l) {
        auto pixel = [&](int i) -> QRgb& {
            return horizontal ? reinterpret_cast<QRgb*>(image.scanLine(l))[i] : reinterpret_cast<QRgb*>(image.scanLine(i))[l];
        };
        for (int i = 0; i < length; ++i)
            line[size_t(i)] = pixel(i);
        int sums[4] = {0, 0, 0, 0};
        auto add = [&](int i, int sign) {
            if (i < 0 || i >= length)
                return;
            const QRgb c = line[size_t(i)];
            sums[0] += sign * qAlpha(c);
            sums[1] += sign * qRed(c);
            sums[2] += sign * qGreen(c);
            sums[3] += sign * qBlue(c);
        };
        for (int i = -radius; i < radius; ++i)
            add(i, 1);
        const int window = 2 * radius + 1;
        for (int i = 0; i < length; ++i) {
            add(i + radius, 1);
            pixel(i) = qRgba(sums[1] / window, sums[2] / window, sums[3] / window, sums[0] / window);
            add(i - radius, -1);
        }
    }
}

// The shadow of `source` (its alpha in `color`), blurred by about `blur` pixels.
QImage shadowOf(const QImage& source, const QColor& color, qreal blur)
{
    QImage shadow(source.size(), QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    {
        QPainter painter(&shadow);
        painter.fillRect(shadow.rect(), color);
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.drawImage(0, 0, source);
    }
    // Three box passes come close to a Gaussian of the same reach.
    const int radius = int(std::lround(blur / 3));
    for (int pass = 0; radius > 0 && pass < 3; ++pass) {
        boxBlurPass(shadow, radius, true);
        boxBlurPass(shadow, radius, false);
    }
    return shadow;
}

// `source` with its shadow behind it, drawn into `canvas` at `at` (pixels). The shadow is
// blurred on a copy padded by the blur so it can spread past the picture's edge.
void drawWithShadow(QImage& canvas, const QImage& source, const QPointF& at, const QColor& color,
                    const QPointF& offset, qreal blur)
{
    const int pad = int(std::ceil(blur));
    QImage padded(source.width() + 2 * pad, source.height() + 2 * pad, QImage::Format_ARGB32_Premultiplied);
    padded.fill(Qt::transparent);
    {
        QPainter painter(&padded);
        painter.drawImage(pad, pad, source);
    }
    QPainter painter(&canvas);
    painter.drawImage(at + offset - QPointF(pad, pad), shadowOf(padded, color, blur));
    painter.drawImage(at, source);
}

} // namespace

UIImage imageWithShadow(const UIImage& image, const QColor& color, const QPointF& offset, qreal blur)
{
    if (image.isNull() || (offset.isNull() && blur == 0))
        return image;
    const QImage source = image.image();
    const qreal w = source.width();
    const qreal h = source.height();
    const QSize size(int(std::ceil(w + std::max(std::abs(offset.x()), 2 * blur))),
                     int(std::ceil(h + std::max(std::abs(offset.y()), 2 * blur))));
    QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    const QPointF at(std::max(blur, offset.x() > 0 ? 0.0 : -offset.x()), std::max(blur, offset.y() > 0 ? 0.0 : -offset.y()));
    QImage plain = source;
    plain.setDevicePixelRatio(1);
    drawWithShadow(canvas, plain, at, color.isValid() ? color : QColor(Qt::black), offset, blur);
    return UIImage(std::move(canvas), 1);
}

UIImage maskWithColor(const UIImage& image, const QColor& fillColor, const QColor& shadowColor, const QPointF& offset,
                      qreal blur)
{
    if (image.isNull())
        return image;
    // The shape in one colour: the fill kept where the image has ink.
    const QSizeF points = image.size();
    const UIImage shape = imagedrawing::drawImage(points, 1, [&](QPainter& painter) {
        painter.fillRect(QRectF(QPointF(0, 0), points), fillColor);
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        imagedrawing::drawStretched(painter, image, QRectF(QPointF(0, 0), points));
    });
    QImage canvas(QSizeF(points.width() + 10, points.height() + 10).toSize(), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QImage plain = shape.image();
    plain.setDevicePixelRatio(1);
    // Offsets in whole points, as the platform's mask placement rounds them.
    const QPointF offsetPoints(std::ceil(offset.x()), std::ceil(offset.y()));
    drawWithShadow(canvas, plain, QPointF(5, 5), shadowColor.isValid() ? shadowColor : QColor(Qt::black), offsetPoints,
                   blur);
    return UIImage(std::move(canvas), 1);
}

UIImage maskWithColor(const UIImage& image, const QColor& fillColor)
{
    return maskWithColor(image, fillColor, QColor(Qt::black), QPointF(), 0);
}
