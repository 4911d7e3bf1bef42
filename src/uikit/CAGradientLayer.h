#pragma once

#include "uikit/CALayer.h"

#include <QList>

// A linear gradient across the layer from startPoint to endPoint (unit coordinates, y down).
// Equal neighbouring locations give a hard edge between two colours.
class CAGradientLayer : public CALayer {
public:
    const QList<QColor>& colors() const { return m_colors; }
    void setColors(const QList<QColor>& colors);
    // One location per colour, 0...1; empty spreads the colours evenly. Animatable under
    // "locations" (values as QVariantList of numbers).
    QList<qreal> locations() const;
    void setLocations(const QList<qreal>& locations);
    QPointF startPoint() const { return m_startPoint; }
    void setStartPoint(const QPointF& point);
    QPointF endPoint() const { return m_endPoint; }
    void setEndPoint(const QPointF& point);

    bool needsDisplayForKey(const QString& key) const override;
    void drawInContext(QPainter& painter) override;

private:
    QList<QColor> m_colors;
    QPointF m_startPoint{0.5, 0};
    QPointF m_endPoint{0.5, 1};
};
