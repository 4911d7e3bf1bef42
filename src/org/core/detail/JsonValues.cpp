#include "org/core/detail/JsonValues.h"

#include <limits>

namespace json_values {

namespace {

// A number written with a fraction or an exponent arrives as a double and may lie beyond the
// 64 bits, where converting is undefined: it saturates at the top, and below 1 (or no number)
// it reads as 0.
std::uint64_t saturated(double real)
{
    constexpr double kTop = 18446744073709551616.0; // 2^64, the first value past the range
    if (!(real > 0))
        return 0;
    if (real >= kTop)
        return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(real);
}

} // namespace

std::uint64_t u64(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return value.toULongLong();
    case QMetaType::Double:
        return saturated(value.toDouble());
    case QMetaType::QString:
        return value.toString().toULongLong();
    default:
        return 0;
    }
}

bool flag(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    return u64(value) != 0;
}

QString text(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Double)
        return value.toString();
    return QStringLiteral("");
}

} // namespace json_values
