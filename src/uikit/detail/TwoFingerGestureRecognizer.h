#pragma once

#include "uikit/UIGestureRecognizer.h"

#include <optional>

namespace detail {

// The continuous two-finger gestures (pinch, rotation). From the moment the second finger is
// down it measures the pair (their distance, their angle) and turns each new measure into a
// value against the measure at the start; it begins once the fingers have moved past the
// subclass's threshold, changes as they move and ends when one lifts. A third finger makes it
// fail. Setting the value moves the start, so the fingers as they are give that value and
// later moves count from there.
class TwoFingerGestureRecognizer : public UIGestureRecognizer {
public:
    // Value per second.
    qreal velocity() const { return m_velocity; }

protected:
    // `restingValue` is the value before the fingers move (a scale of 1, a rotation of 0).
    TwoFingerGestureRecognizer(Action action, qreal restingValue);

    qreal value() const { return m_value; }
    void setValue(qreal value);

    // The measure of the first two touches as they are now.
    virtual qreal measure() const = 0;
    // The value that `measure` gives against `start`; none when `start` cannot serve.
    virtual std::optional<qreal> valueFor(qreal measure, qreal start) const = 0;
    // The start against which `measure` gives `value`.
    virtual qreal startFor(qreal measure, qreal value) const = 0;
    // Whether the fingers have moved far enough (from `start` to `measure`, which gives
    // `value`) for the gesture to begin.
    virtual bool passedThreshold(qreal measure, qreal start, qreal value) const = 0;

    void touchesBegan(const QList<UITouch*>& touches, UIEvent* event) override;
    void touchesMoved(const QList<UITouch*>& touches, UIEvent* event) override;
    void touchesEnded(const QList<UITouch*>& touches, UIEvent* event) override;
    void reset() override;

private:
    const qreal m_restingValue;
    std::optional<qreal> m_start; // none until both fingers are down
    qreal m_value;
    qreal m_velocity = 0;
    double m_lastTime = 0;
};

} // namespace detail
