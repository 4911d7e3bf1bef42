#pragma once

#include <QPainterPath>
#include <QPointF>

// Shapes the two ends of a circular progress band. Angles are in radians, growing clockwise on
// the screen; the draw operations add to the band's path being built.
class ZqCircularProgressEndPointDrawer {
public:
    virtual ~ZqCircularProgressEndPointDrawer() = default;
    // Where the band's outer arc starts and ends, for a band meant to start (end) at `angle`.
    virtual double startPointAngleWithCenter(const QPointF& center, double radius, double innerRadius,
                                             double angle) = 0;
    virtual double endPointAngleWithCenter(const QPointF& center, double radius, double innerRadius,
                                           double angle) = 0;
    // From the point at `radius` to the point at `innerRadius`, both at `angle`.
    virtual void drawStartPointInContext(QPainterPath& path, const QPointF& center, double radius, double innerRadius,
                                         double angle) = 0;
    virtual void drawEndPointInContext(QPainterPath& path, const QPointF& center, double radius, double innerRadius,
                                       double angle) = 0;
};
