#pragma once

#include <QVariant>

namespace detail {

// The value a fraction t of the way from `from` to `to` (t may leave 0...1 for cumulative
// repeats). Numbers, points, sizes, rectangles, colours, transforms and lists of numbers
// interpolate; anything else jumps at the end.
QVariant interpolate(const QVariant& from, const QVariant& to, double t);

// from + by, for the "by" form of an animation.
QVariant addValues(const QVariant& from, const QVariant& by);

} // namespace detail
