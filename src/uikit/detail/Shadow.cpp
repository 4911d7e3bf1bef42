#include "uikit/detail/Shadow.h"

#include <QPainter>

#include <cmath>
#include <vector>

namespace detail {

namespace {

// One box-blur pass over the alpha of a premultiplied ARGB image, along rows or columns.
void boxBlurAlpha(QImage& image, int radius, bool horizontal)
{
    const int w = image.width(), h = image.height();
    const int lines = horizontal ? h : w, length = horizontal ? w : h;
    std::vector<int> line(size_t(length), 0);
    const int window = 2 * radius + 1;
    for (int l = 0; l < lines; ++l) {
        auto alphaAt = [&](int i) -> QRgb& {
            return horizontal ? reinterpret_cast<QRgb*>(image.scanLine(l))[i]
                              : reinterpret_cast<QRgb*>(image.scanLine(i))[l];
        };
        for (int i = 0; i < length; ++i)
            line[size_t(i)] = qAlpha(alphaAt(i));
        int sum = 0;
        for (int i = -radius; i <= radius; ++i)
            sum += (i >= 0 && i < length) ? line[size_t(i)] : 0;
        for (int i = 0; i < length; ++i) {
            const int a = sum / window;
            alphaAt(i) = qRgba(0, 0, 0, a);
            const int out = i - radius, in = i + radius + 1;
            sum += (in < length ? line[size_t(in)] : 0) - (out >= 0 ? line[size_t(out)] : 0);
        }
    }
}

} // namespace

void paintShadow(QPainter& painter, const QImage& source, const QPointF& origin, const QColor& color,
                 qreal opacity, const QSizeF& offset, qreal radius)
{
    if (source.isNull() || opacity <= 0 || color.alpha() == 0)
        return;
    const qreal dpr = source.devicePixelRatio();
    const int margin = int(std::ceil(radius * dpr)) + 1;
    QImage alpha(source.width() + 2 * margin, source.height() + 2 * margin, QImage::Format_ARGB32_Premultiplied);
    alpha.fill(Qt::transparent);
    {
        // Pixel for pixel: at its own ratio a high-density source would be drawn at half size.
        QImage pixels = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        pixels.setDevicePixelRatio(1);
        QPainter p(&alpha);
        p.drawImage(QPoint(margin, margin), pixels);
    }
    // Three box passes approximate a Gaussian whose spread matches the platform's radius.
    const int box = std::max(0, int(std::lround(radius * dpr / 2.0)));
    if (box > 0) {
        for (int pass = 0; pass < 3; ++pass) {
            boxBlurAlpha(alpha, box, true);
            boxBlurAlpha(alpha, box, false);
        }
    }
    {
        QPainter p(&alpha);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(alpha.rect(), color);
    }
    alpha.setDevicePixelRatio(dpr);
    painter.save();
    painter.setOpacity(painter.opacity() * opacity);
    painter.drawImage(origin + QPointF(offset.width(), offset.height()) - QPointF(margin / dpr, margin / dpr), alpha);
    painter.restore();
}

void paintShadow(QPainter& painter, const QPainterPath& shape, const QColor& color, qreal opacity,
                 const QSizeF& offset, qreal radius)
{
    const QRectF box = shape.boundingRect();
    if (box.isEmpty())
        return;
    const qreal dpr = std::max<qreal>(1.0, painter.device() ? painter.device()->devicePixelRatioF() : 1.0);
    QImage source((box.size() * dpr).toSize() + QSize(2, 2), QImage::Format_ARGB32_Premultiplied);
    source.setDevicePixelRatio(dpr);
    source.fill(Qt::transparent);
    {
        QPainter p(&source);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(-box.topLeft());
        p.fillPath(shape, Qt::black);
    }
    paintShadow(painter, source, box.topLeft(), color, opacity, offset, radius);
}

} // namespace detail
