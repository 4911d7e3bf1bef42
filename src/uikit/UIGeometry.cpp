#include "uikit/UIGeometry.h"

#include <algorithm>

QRectF UIContentModeRect(UIViewContentMode mode, const QSizeF& contentSize, const QRectF& bounds)
{
    const qreal w = contentSize.width(), h = contentSize.height();
    if (w <= 0 || h <= 0)
        return bounds;
    const qreal left = bounds.left(), top = bounds.top();
    const qreal right = bounds.right() - w, bottom = bounds.bottom() - h;
    const qreal midX = bounds.center().x() - w / 2, midY = bounds.center().y() - h / 2;
    switch (mode) {
    case UIViewContentMode::ScaleToFill:
    case UIViewContentMode::Redraw:
        return bounds;
    case UIViewContentMode::ScaleAspectFit:
    case UIViewContentMode::ScaleAspectFill: {
        const qreal sx = bounds.width() / w, sy = bounds.height() / h;
        const qreal s = mode == UIViewContentMode::ScaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
        const QSizeF size(w * s, h * s);
        return QRectF(QPointF(bounds.center().x() - size.width() / 2, bounds.center().y() - size.height() / 2), size);
    }
    case UIViewContentMode::Center:
        return QRectF(midX, midY, w, h);
    case UIViewContentMode::Top:
        return QRectF(midX, top, w, h);
    case UIViewContentMode::Bottom:
        return QRectF(midX, bottom, w, h);
    case UIViewContentMode::Left:
        return QRectF(left, midY, w, h);
    case UIViewContentMode::Right:
        return QRectF(right, midY, w, h);
    case UIViewContentMode::TopLeft:
        return QRectF(left, top, w, h);
    case UIViewContentMode::TopRight:
        return QRectF(right, top, w, h);
    case UIViewContentMode::BottomLeft:
        return QRectF(left, bottom, w, h);
    case UIViewContentMode::BottomRight:
        return QRectF(right, bottom, w, h);
    }
    return bounds;
}

Qt::Alignment NSTextAlignmentToQt(NSTextAlignment alignment)
{
    switch (alignment) {
    case NSTextAlignment::Center:
        return Qt::AlignHCenter;
    case NSTextAlignment::Right:
        return Qt::AlignRight;
    case NSTextAlignment::Justified:
        return Qt::AlignJustify;
    case NSTextAlignment::Left:
    case NSTextAlignment::Natural:
        break;
    }
    return Qt::AlignLeft;
}
