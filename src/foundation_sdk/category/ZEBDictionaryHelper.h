#pragma once

#include "foundation/SourceLocation.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

// Reads from maps parsed from server replies, where a value may be null
// (QVariant::fromValue(nullptr)). The safe reads answer an invalid QVariant (or a null text) for
// a null value and write one error line naming the caller, so a reply that breaks its promise
// shows in the log instead of in a crash. Safe from any thread.

// False for a null key; otherwise whether the map holds the key (a null value counts).
bool zeb_containObject(const QVariantMap& map, const QString& key);

QVariant zeb_safeObjectForKey(const QVariantMap& map, const QString& key,
                              foundation::SourceLocation caller = foundation::SourceLocation::current());
// The default when the read gives nothing.
QVariant zeb_safeObjectForKey(const QVariantMap& map, const QString& key, const QVariant& defaultValue,
                              foundation::SourceLocation caller = foundation::SourceLocation::current());

// A number as it is; a text as the current locale reads it (invalid when it reads none); any
// other kind gives nothing.
QVariant zeb_safeNumberObjectForKey(const QVariantMap& map, const QString& key,
                                    foundation::SourceLocation caller = foundation::SourceLocation::current());

// A text as it is; a number in plain digits, never grouped, so ids stay usable ("1234567"); a
// fraction with the locale's decimal sign. Any other kind gives a null text.
QString zeb_safeStringObjectForKey(const QVariantMap& map, const QString& key,
                                   foundation::SourceLocation caller = foundation::SourceLocation::current());
