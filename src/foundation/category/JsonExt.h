#pragma once

#include <QString>
#include <QVariant>

// JSON text in both directions for the application's own code. Stateless; any thread.

// The text parsed as JSON: a QVariantMap or QVariantList (64-bit integers exact, nulls as the
// null value). Nothing for an empty text; nothing, with an error line, for text that does not
// parse.
QVariant JSONValueExt(const QString& text);

// The value as indented JSON text, one member per line; a null text when the value is not a
// valid JSON object (a map or list of texts, numbers, Booleans, nulls, maps and lists).
QString JSONRepresentationExt(const QVariant& value);

// Whether the value can be written as JSON by JSONRepresentationExt().
bool isValidJSONObject(const QVariant& value);
