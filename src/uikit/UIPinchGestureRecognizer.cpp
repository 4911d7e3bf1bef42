#include "uikit/UIPinchGestureRecognizer.h"

#include <QLineF>

#include <cmath>

namespace {

// Fingers must spread or close this much (points) before the pinch begins.
constexpr qreal kPinchHysteresis = 5;

} // namespace

UIPinchGestureRecognizer::UIPinchGestureRecognizer(Action action)
    : TwoFingerGestureRecognizer(std::move(action), 1)
{
}

void UIPinchGestureRecognizer::setScale(qreal scale)
{
    if (scale <= 0)
        return;
    setValue(scale);
}

qreal UIPinchGestureRecognizer::measure() const
{
    return QLineF(locationOfTouch(0, nullptr), locationOfTouch(1, nullptr)).length();
}

// Fingers that came down on one point give no scale.
std::optional<qreal> UIPinchGestureRecognizer::valueFor(qreal spread, qreal startSpread) const
{
    if (startSpread <= 0)
        return std::nullopt;
    return spread / startSpread;
}

qreal UIPinchGestureRecognizer::startFor(qreal spread, qreal scale) const
{
    return spread / scale;
}

bool UIPinchGestureRecognizer::passedThreshold(qreal spread, qreal startSpread, qreal) const
{
    return std::abs(spread - startSpread) >= kPinchHysteresis;
}
