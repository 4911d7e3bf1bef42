#pragma once

#include "ui_framework/view/ZqCircularProgressEndPointDrawer.h"

// A band with a rounded start (a half circle across the band, bulging away from it) and a
// straight end.
class CircularProgressEndPointRound : public ZqCircularProgressEndPointDrawer {
public:
    double startPointAngleWithCenter(const QPointF&, double, double, double angle) override { return angle; }
    double endPointAngleWithCenter(const QPointF&, double, double, double angle) override { return angle; }
    void drawStartPointInContext(QPainterPath& path, const QPointF& center, double radius, double innerRadius,
                                 double angle) override;
    void drawEndPointInContext(QPainterPath& path, const QPointF& center, double radius, double innerRadius,
                               double angle) override;
};
