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
    painter.fillRect(bounds(), QColor(0, 0, 0, qRound(0.4 * 255)));
    const QRectF window = windowRect();
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.fillRect(window, Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);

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
