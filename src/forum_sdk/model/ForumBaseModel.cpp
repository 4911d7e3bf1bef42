#include "forum_sdk/model/ForumBaseModel.h"

#include <cmath>

namespace forum {

namespace {

bool isWholeNumber(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    case QMetaType::Double: {
        // A server may send any number: only whole ones inside the 64-bit range convert.
        const double number = value.toDouble();
        return number >= -0x1p63 && number < 0x1p63 && number == std::trunc(number);
    }
    default:
        return false;
    }
}

bool matches(const QVariant& entry, const QVariant& json)
{
    if (entry.metaType().id() == QMetaType::QString)
        return json.metaType().id() == QMetaType::QString && json.toString() == entry.toString();
    return isWholeNumber(json) && json.toLongLong() == entry.toLongLong();
}

} // namespace

std::optional<qint64> ValueTable::valueFor(const QVariant& json) const
{
    for (const auto& [entry, value] : m_entries) {
        if (matches(entry, json))
            return value;
    }
    return std::nullopt;
}

QVariant ValueTable::jsonFor(qint64 value) const
{
    for (const auto& [entry, number] : m_entries) {
        if (number == value)
            return entry;
    }
    return jsonNull();
}

} // namespace forum
