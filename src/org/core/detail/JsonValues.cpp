#include "org/core/detail/JsonValues.h"

namespace json_values {

std::uint64_t u64(const QVariantMap& dict, const QString& key)
{
    const QVariant value = dict.value(key);
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return value.toULongLong();
    case QMetaType::Double:
        return value.toDouble() > 0 ? static_cast<std::uint64_t>(value.toDouble()) : 0;
    case QMetaType::QString:
        return value.toString().toULongLong();
    default:
        return 0;
    }
}

bool flag(const QVariantMap& dict, const QString& key)
{
    const QVariant value = dict.value(key);
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    return u64(dict, key) != 0;
}

QString text(const QVariantMap& dict, const QString& key)
{
    const QVariant value = dict.value(key);
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Double)
        return value.toString();
    return QStringLiteral("");
}

} // namespace json_values
