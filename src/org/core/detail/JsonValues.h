#pragma once

#include <QJsonObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <cstdint>

// Reading the values of the servers' records: a missing or null key, or a value of another
// kind, reads as 0, false or "". 64-bit ids are read whole, never through a double; a number
// with a fraction or an exponent past the 64 bits saturates.
namespace json_values {

// A key of the servers' records, written in the program.
inline QString key(const char* name)
{
    return QString::fromLatin1(name);
}

// One field of a record, as a value of the kinds the request layer's replies hold. A record
// read straight from its reply's JSON gives each field the value its reply's variant map held.
inline QVariant field(const QVariantMap& record, const char* name)
{
    return record.value(key(name));
}
inline QVariant field(const QJsonObject& record, const char* name)
{
    return record.value(QLatin1StringView(name)).toVariant();
}

std::uint64_t u64(const QVariant& value);
bool flag(const QVariant& value);
QString text(const QVariant& value);

inline std::uint64_t u64(const QVariantMap& dict, const QString& key)
{
    return u64(dict.value(key));
}
inline std::uint32_t u32(const QVariant& value)
{
    return static_cast<std::uint32_t>(u64(value));
}
inline std::uint32_t u32(const QVariantMap& dict, const QString& key)
{
    return u32(dict.value(key));
}
inline bool flag(const QVariantMap& dict, const QString& key)
{
    return flag(dict.value(key));
}
inline QString text(const QVariantMap& dict, const QString& key)
{
    return text(dict.value(key));
}

} // namespace json_values
