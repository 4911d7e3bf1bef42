#pragma once

#include <QString>
#include <QVariantMap>

// Reading the members of parsed JSON bodies for the contents: a missing member, or a null one,
// reads as empty; numbers are read from number or text values (a text that is no number reads 0).
namespace content_values {

QString text(const QVariantMap& dictionary, const QString& key);
qint64 integer(const QVariantMap& dictionary, const QString& key);
quint64 unsignedInteger(const QVariantMap& dictionary, const QString& key);
// The member as a JSON object; empty when it is none or a text that holds none.
QVariantMap object(const QVariantMap& dictionary, const QString& key);
// A JSON text's object; empty when it is no object.
QVariantMap parseObject(const QString& json);

} // namespace content_values

namespace content_values {

// A Boolean written as text, read the platform's way: after blanks, a sign and zeros, a first
// character Y, y, T, t or 1 to 9 is true.
bool boolean(const QString& text);

} // namespace content_values
