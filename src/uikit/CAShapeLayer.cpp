#include "uikit/CAShapeLayer.h"

#include <QPainter>

void CAShapeLayer::setPath(const QPainterPath& path)
{
    m_path = path;
    setNeedsDisplay();
}

void CAShapeLayer::setFillColor(const QColor& color)
{
    m_fillColor = color;
    setNeedsDisplay();
}

void CAShapeLayer::setStrokeColor(const QColor& color)
{
    m_strokeColor = color;
    setNeedsDisplay();
}

void CAShapeLayer::setLineWidth(qreal width)
{
    m_lineWidth = width;
    setNeedsDisplay();
}

void CAShapeLayer::drawInContext(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_fillColor.alpha() > 0)
        painter.fillPath(m_path, m_fillColor);
    if (m_strokeColor.alpha() > 0 && m_lineWidth > 0)
        painter.strokePath(m_path, QPen(m_strokeColor, m_lineWidth));
}
