#pragma once

#include "uikit/detail/TwoFingerGestureRecognizer.h"

// Two fingers turning: rotation in radians since the start (clockwise positive on the
// screen), settable to take it step by step; velocity() is radians per second.
class UIRotationGestureRecognizer : public detail::TwoFingerGestureRecognizer {
public:
    explicit UIRotationGestureRecognizer(Action action = {});

    qreal rotation() const { return value(); }
    void setRotation(qreal radians) { setValue(radians); }

protected:
    qreal measure() const override;
    std::optional<qreal> valueFor(qreal angle, qreal startAngle) const override;
    qreal startFor(qreal angle, qreal rotation) const override;
    bool passedThreshold(qreal angle, qreal startAngle, qreal rotation) const override;
};
