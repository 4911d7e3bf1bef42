#include "user/core/detail/VariantKinds.h"

#include "platform/SaturatingCast.h"

namespace user_core_detail {

bool isText(const QVariant& value)
{
    return value.typeId() == QMetaType::QString;
}

std::uint64_t unsignedValue(const QVariant& number)
{
    if (number.typeId() == QMetaType::Double || number.typeId() == QMetaType::Float)
        return platform::saturatingCast<std::uint64_t>(number.toDouble());
    return number.toULongLong();
}

std::int64_t signedValue(const QVariant& number)
{
    if (number.typeId() == QMetaType::Double || number.typeId() == QMetaType::Float)
        return platform::saturatingCast<std::int64_t>(number.toDouble());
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
