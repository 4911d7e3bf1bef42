#include "uikit/detail/Wheel.h"

#include <QApplication>

namespace detail {

namespace {

// Points per line of a notch (a notch is 120 units of the wheel's angle).
constexpr qreal kWheelLinePoints = 20;

} // namespace

qreal wheelNotchPoints()
{
    return QApplication::wheelScrollLines() * kWheelLinePoints;
}

} // namespace detail
