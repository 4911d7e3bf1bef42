#pragma once

#include <QtGlobal>

#include <chrono>

namespace detail {

// How far a notch of the mouse wheel moves what is under the pointer, in points: as many lines
// as the desktop's setting, 20 points each.
qreal wheelNotchPoints();

// A burst of wheel turns, which a view takes as one gesture, ends when none has come for this long.
inline constexpr std::chrono::milliseconds kWheelBurstRest{150};

} // namespace detail
