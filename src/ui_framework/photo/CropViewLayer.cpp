#include "ui_framework/photo/CropViewLayer.h"

#include <QPainter>

void CropViewLayer::drawRect(QPainter& painter, const QRectF&)
{
    const QRectF& f = m_cropRect;
    const qreal w = bounds().width();
    const qreal h = bounds().height();
    const QColor dim = QColor::fromRgbF(0, 0, 0, 0.7F);
    painter.fillRect(QRectF(0, 0, w, f.y()), dim);
    painter.fillRect(QRectF(0, f.y(), f.x(), f.height()), dim);
    painter.fillRect(QRectF(0, f.y() + f.height(), w, h - f.y() - f.height()), dim);
    painter.fillRect(QRectF(f.x() + f.width(), f.y(), w - f.x() - f.width(), f.height()), dim);
    painter.setPen(QPen(QColor::fromRgbF(0.6F, 0.6F, 0.6F), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(f);
}
