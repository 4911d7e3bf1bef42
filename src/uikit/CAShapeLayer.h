#pragma once

#include "uikit/CALayer.h"

// A layer that fills and strokes a path; as another layer's mask, its path is the outline
// that stays visible.
class CAShapeLayer : public CALayer {
public:
    const QPainterPath& path() const { return m_path; }
    void setPath(const QPainterPath& path);
    QColor fillColor() const { return m_fillColor; }
    void setFillColor(const QColor& color);
    QColor strokeColor() const { return m_strokeColor; }
    void setStrokeColor(const QColor& color);
    qreal lineWidth() const { return m_lineWidth; }
    void setLineWidth(qreal width);

    void drawInContext(QPainter& painter) override;

private:
    QPainterPath m_path;
    QColor m_fillColor = Qt::black;
    QColor m_strokeColor = Qt::transparent;
    qreal m_lineWidth = 1;
};
