#include "ui_framework/photo_picker/ZqAssetsCollectionCheckmarkView.h"

#include <QPainter>
#include <QPainterPath>

ZqAssetsCollectionCheckmarkView::ZqAssetsCollectionCheckmarkView(const QRectF& frame) : UIView(frame)
{
    setBackgroundColor(Qt::transparent);
}

QSizeF ZqAssetsCollectionCheckmarkView::sizeThatFits(const QSizeF&) const
{
    return QSizeF(24, 24);
}

void ZqAssetsCollectionCheckmarkView::drawRect(QPainter& painter, const QRectF&)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(bounds());
    painter.setBrush(QColor(20, 111, 223));
    painter.drawEllipse(bounds().adjusted(1, 1, -1, -1));

    QPainterPath tick(QPointF(6, 12));
    tick.lineTo(10, 16);
    tick.lineTo(18, 8);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 1.2));
    painter.drawPath(tick);
}
