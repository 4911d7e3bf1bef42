#include "ui_framework/photo/YbQXVwImageCropOverlayView.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

YbQXVwImageCropOverlayView::YbQXVwImageCropOverlayView(const QRectF& frame)
    : UIView(frame)
{
    setBackgroundColor(Qt::transparent);
    setOpaque(false);
}

void YbQXVwImageCropOverlayView::setCropSize(const QSizeF& size)
{
    m_cropSize = size;
    setNeedsDisplay();
}

QRectF YbQXVwImageCropOverlayView::windowRect() const
{
    const QSizeF view = bounds().size();
    return QRectF(std::floor(view.width() / 2 - m_cropSize.width() / 2), std::floor(view.height() / 2 - m_cropSize.height() / 2),
                  m_cropSize.width(), m_cropSize.height());
}

void YbQXVwImageCropOverlayView::drawRect(QPainter& painter, const QRectF&)
{
    painter.save();
    // The dim covers everything but the window. Clearing the window after dimming it would wipe
    // the picture drawn below this view too, so the window is left out of the fill instead.
    const QRectF window = windowRect();
    QPainterPath dim;
    dim.setFillRule(Qt::OddEvenFill);
    dim.addRect(bounds());
    dim.addRect(window);
    painter.fillPath(dim, QColor(0, 0, 0, qRound(0.4 * 255)));

    const qreal x = window.x();
    const qreal y = window.y();
    const qreal cw = window.width();
    const qreal ch = window.height();
    QPainterPath frame;
    frame.moveTo(x + 1, y - 2);
    frame.lineTo(x + cw - 1, y - 2);
    frame.lineTo(x + cw - 1, y + ch + 1);
    frame.lineTo(x + 1, y + ch + 1);
    frame.lineTo(x + 1, y - 1);
    frame.closeSubpath();
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(frame);
    painter.restore();
}
