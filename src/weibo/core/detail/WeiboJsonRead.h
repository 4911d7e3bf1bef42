#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

// The reads of the microblog's reply dictionaries. A value is taken with the null-safe read (an
// absent key and a JSON null give nothing); a JSON number and a text of digits both read as
// that number, nothing reads as 0. Stateless; any thread.
namespace weibo_detail {

// The value's signed 64-bit integer value (a fraction is cut off).
qint64 integerOf(const QVariantMap& map, const QString& key);
// The value as a signed 32-bit integer, widened with its sign: larger values do not survive.
qint64 int32Of(const QVariantMap& map, const QString& key);
// The value's unsigned 64-bit value.
quint64 unsignedOf(const QVariantMap& map, const QString& key);
// The value at single precision, widened to a double.
double floatOf(const QVariantMap& map, const QString& key);
// The text itself (a number in plain digits); a null text when there is none.
QString textOf(const QVariantMap& map, const QString& key);
// The nested dictionary; an empty one when the value is absent or of another kind.
QVariantMap mapOf(const QVariantMap& map, const QString& key);
// True when the key holds a value (neither absent nor null).
bool hasValue(const QVariantMap& map, const QString& key);

} // namespace weibo_detail
