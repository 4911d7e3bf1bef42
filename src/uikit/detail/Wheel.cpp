#include "uikit/detail/Wheel.h"

#include <QApplication>

#include <algorithm>

namespace detail {

namespace {

// Points per line of a notch (a notch is 120 units of the wheel's angle).
constexpr qreal kWheelLinePoints = 20;

} // namespace

qreal wheelNotchPoints()
{
    return QApplication::wheelScrollLines() * kWheelLinePoints;
}

int WheelNotches::add(qreal distance)
{
    if ((distance < 0 && m_left > 0) || (distance > 0 && m_left < 0))
        m_left = 0;
    m_left += distance;
    const qreal notch = std::max<qreal>(1, wheelNotchPoints());
    // A hair of tolerance, so that notches added in fractions make whole ones.
    const qreal turns = m_left / notch;
    const int notches = int(turns + (turns > 0 ? 1e-6 : -1e-6));
    m_left -= notches * notch;
    return notches;
}

} // namespace detail
