#pragma once

#include <QVariant>

#include <cstdint>

// How the current-user records read dictionary entries: a number (platform::isNumberObject)
// and a text; anything else is of the wrong kind.
namespace user_core_detail {

bool isText(const QVariant& value);
// The number's value as an unsigned 64-bit, signed 64-bit or flag value.
std::uint64_t unsignedValue(const QVariant& number);
std::int64_t signedValue(const QVariant& number);
bool flagValue(const QVariant& number);
// A JSON null or no value at all.
bool isAbsentOrNull(const QVariant& value);

} // namespace user_core_detail
