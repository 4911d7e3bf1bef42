#include "uikit/UIRotationGestureRecognizer.h"

#include <cmath>

namespace {

// The fingers must turn this far (radians) before the rotation begins.
constexpr qreal kRotationHysteresis = 0.05;

qreal normalized(qreal a)
{
    while (a > M_PI)
        a -= 2 * M_PI;
    while (a < -M_PI)
        a += 2 * M_PI;
    return a;
}

} // namespace

UIRotationGestureRecognizer::UIRotationGestureRecognizer(Action action)
    : TwoFingerGestureRecognizer(std::move(action), 0)
{
}

// The direction from the first touch to the second.
qreal UIRotationGestureRecognizer::measure() const
{
    const QPointF d = locationOfTouch(1, nullptr) - locationOfTouch(0, nullptr);
    return std::atan2(d.y(), d.x());
}

std::optional<qreal> UIRotationGestureRecognizer::valueFor(qreal angle, qreal startAngle) const
{
    return normalized(angle - startAngle);
}

qreal UIRotationGestureRecognizer::startFor(qreal angle, qreal rotation) const
{
    return angle - rotation;
}

bool UIRotationGestureRecognizer::passedThreshold(qreal, qreal, qreal rotation) const
{
    return std::abs(rotation) >= kRotationHysteresis;
}
