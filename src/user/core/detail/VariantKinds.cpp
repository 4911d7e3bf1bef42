#include "user/core/detail/VariantKinds.h"

#include <cmath>
#include <limits>

namespace user_core_detail {

namespace {

// A JSON number written with a fraction or an exponent arrives as a double, and may lie beyond
// the integer's range, where converting is undefined: it saturates at the range's ends, and a
// value that is no number reads as 0.
template<typename Integer>
Integer saturated(double real)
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

} // namespace

bool isText(const QVariant& value)
{
    return value.typeId() == QMetaType::QString;
}

std::uint64_t unsignedValue(const QVariant& number)
{
    if (number.typeId() == QMetaType::Double || number.typeId() == QMetaType::Float)
        return saturated<std::uint64_t>(number.toDouble());
    return number.toULongLong();
}

std::int64_t signedValue(const QVariant& number)
{
    if (number.typeId() == QMetaType::Double || number.typeId() == QMetaType::Float)
        return saturated<std::int64_t>(number.toDouble());
    return number.toLongLong();
}

bool flagValue(const QVariant& number)
{
    if (number.typeId() == QMetaType::Double || number.typeId() == QMetaType::Float)
        return number.toDouble() != 0;
    return number.toLongLong() != 0 || number.toULongLong() != 0;
}

bool isAbsentOrNull(const QVariant& value)
{
    return !value.isValid() || value.isNull() || value.typeId() == QMetaType::Nullptr;
}

} // namespace user_core_detail
