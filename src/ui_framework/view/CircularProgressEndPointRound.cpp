#include "ui_framework/view/CircularProgressEndPointRound.h"

#include <cmath>
#include <numbers>

namespace {

QPointF pointOnCircle(const QPointF& center, double radius, double angle)
{
    return center + radius * QPointF(std::cos(angle), std::sin(angle));
}

} // namespace

void CircularProgressEndPointRound::drawStartPointInContext(QPainterPath& path, const QPointF& center, double radius,
                                                            double innerRadius, double angle)
{
    // A half circle on the radial segment from `radius` to `innerRadius`, bulging backwards
    // (towards smaller angles).
    const QPointF radial(std::cos(angle), std::sin(angle));
    const QPointF backwards(std::sin(angle), -std::cos(angle));
    const QPointF middle = center + (radius + innerRadius) / 2 * radial;
    const double half = (innerRadius - radius) / 2;
    constexpr int kSegments = 24;
    for (int i = 1; i <= kSegments; ++i) {
        const double phi = std::numbers::pi * i / kSegments;
        path.lineTo(middle - half * std::cos(phi) * radial + std::abs(half) * std::sin(phi) * backwards);
    }
}

void CircularProgressEndPointRound::drawEndPointInContext(QPainterPath& path, const QPointF& center, double radius,
                                                          double innerRadius, double angle)
{
    Q_UNUSED(radius);
    path.lineTo(pointOnCircle(center, innerRadius, angle));
}
