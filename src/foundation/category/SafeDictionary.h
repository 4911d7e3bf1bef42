#pragma once

#include "foundation/SourceLocation.h"

#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <cstdint>

// Null-safe reads of dictionaries parsed from server replies, where a missing value may arrive
// as the null value (QVariant::fromValue(nullptr)). A stored null reads as nothing (an invalid
// QVariant) and writes one error line naming the code that read it, so the faulty reply can be
// traced. Stateless; any thread.

// True when the value is the null value of parsed JSON and property lists.
bool isNullObject(const QVariant& value);

// True when a value (the null value included) is stored under the key.
bool containObject(const QVariantMap& dictionary, const QString& key);

// The stored value; nothing for a missing key, or for a stored null (which is logged).
QVariant safeObjectForKey(const QVariantMap& dictionary, const QString& key,
                          foundation::SourceLocation caller = foundation::SourceLocation::current());

// The value as a number: a number unchanged, a text that is wholly a decimal number parsed
// (qlonglong when it is whole, else double), anything else nothing.
QVariant zq_safeNumberObjectForKey(const QVariantMap& dictionary, const QString& key,
                                   foundation::SourceLocation caller = foundation::SourceLocation::current());

// The value as a text: a text unchanged; a number in plain digits without grouping
// separators (ids are read this way), with at most three fraction digits; anything else a
// null text.
QString zq_safeStringObjectForKey(const QVariantMap& dictionary, const QString& key,
                                  foundation::SourceLocation caller = foundation::SourceLocation::current());

// The value, or the empty text when there is none.
QVariant getValue(const QVariantMap& dictionary, const QString& key,
                  foundation::SourceLocation caller = foundation::SourceLocation::current());

// A number read where a null stands: 0, logged at info level as "NSNull_Int".
std::int32_t nullIntValue();

// The pieces of a call-stack line of the code that called the reading operation: a frame
// number, the program, an address, then the file's base name, the function and the line, so
// that zq_stringByCallstackSymbols() gives "[File function]:line".
QStringList zq_parentCallerArray(foundation::SourceLocation caller);

// "[%@ %@]:%@" of pieces 3, 4 and 5 when there are more than 5 pieces; else the empty text.
QString zq_stringByCallstackSymbols(const QStringList& pieces);
