#pragma once

#include <cmath>
#include <limits>

namespace platform {

// A double as an integer of the type: the fraction cut off, a value beyond the type's range at
// the range's nearer end, NaN as 0. JSON numbers with a fraction or an exponent arrive as doubles
// and may lie anywhere, where a plain conversion past the range is undefined.
template<typename Integer>
constexpr Integer saturatingCast(double real)
{
    using Limits = std::numeric_limits<Integer>;
    if (std::isnan(real))
        return 0;
    if (real <= static_cast<double>(Limits::min()))
        return Limits::min();
    if (real >= static_cast<double>(Limits::max()))
        return Limits::max();
    return static_cast<Integer>(real);
}

} // namespace platform
