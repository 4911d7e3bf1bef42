#pragma once

#include <QString>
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

std::uint64_t u64(const QVariantMap& dict, const QString& key);
inline std::uint32_t u32(const QVariantMap& dict, const QString& key)
{
    return static_cast<std::uint32_t>(u64(dict, key));
}
bool flag(const QVariantMap& dict, const QString& key);
QString text(const QVariantMap& dict, const QString& key);

} // namespace json_values
