#pragma once

#include "uikit/detail/TwoFingerGestureRecognizer.h"

// Two fingers moving apart or together: scale is the distance between them over the
// distance at the start (settable, to take the scale step by step); velocity() is scale per
// second.
class UIPinchGestureRecognizer : public detail::TwoFingerGestureRecognizer {
public:
    explicit UIPinchGestureRecognizer(Action action = {});

    qreal scale() const { return value(); }
    void setScale(qreal scale);

protected:
    qreal measure() const override;
    std::optional<qreal> valueFor(qreal spread, qreal startSpread) const override;
    qreal startFor(qreal spread, qreal scale) const override;
    bool passedThreshold(qreal spread, qreal startSpread, qreal scale) const override;
};
