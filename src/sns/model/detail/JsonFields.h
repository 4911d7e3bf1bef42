#pragma once

#include "foundation/category/SafeDictionary.h"

#include <QString>
#include <QVariantMap>

#include <cstdint>

// Readers of one value of a relation reply's entry: a null counts as absent, an absent number
// as 0, an absent text as no text (a null QString).
namespace sns_json {

inline std::uint64_t u64(const QVariantMap& entry, const char* key)
{
    return safeObjectForKey(entry, QString::fromLatin1(key)).toULongLong();
}

inline std::int64_t i64(const QVariantMap& entry, const char* key)
{
    return safeObjectForKey(entry, QString::fromLatin1(key)).toLongLong();
}

inline std::int32_t i32(const QVariantMap& entry, const char* key)
{
    return static_cast<std::int32_t>(i64(entry, key));
}

inline QString text(const QVariantMap& entry, const char* key)
{
    const QVariant value = safeObjectForKey(entry, QString::fromLatin1(key));
    return value.isValid() ? value.toString() : QString();
}

} // namespace sns_json
