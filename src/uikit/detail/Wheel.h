#pragma once

#include <QtGlobal>

#include <chrono>

namespace detail {

// How far a notch of the mouse wheel moves what is under the pointer, in points: as many lines
// as the desktop's setting, 20 points each.
qreal wheelNotchPoints();

// A burst of wheel turns, which a view takes as one gesture, ends when none has come for this long.
inline constexpr std::chrono::milliseconds kWheelBurstRest{150};

// Counts a view's wheel turns in whole notches, for views that move a row per notch. What is left
// of a notch waits for the next turn the same way, burst or not: a fine wheel's partial notches and
// a touchpad's short strokes come slower than a burst when turned slowly, and would otherwise
// never add up to a row. A turn the other way starts the count again.
class WheelNotches {
public:
    // The whole notches that this turn completes (negative: towards the start).
    int add(qreal distance);
    void reset() { m_left = 0; }

private:
    qreal m_left = 0;
};

} // namespace detail
