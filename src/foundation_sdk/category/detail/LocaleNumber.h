#pragma once

#include <QString>
#include <QVariant>

namespace zeb::detail {

// The number the current locale reads from a text, as a decimal number formatter does
// (grouping separators allowed): a qlonglong or qulonglong when it is a whole number that fits,
// else a double; invalid when the text is no number. Whole numbers stay exact to 64 bits.
QVariant parseLocaleNumber(const QString& text);

// A number value as unsigned 64-bit, as a C cast does (fractions cut off, negatives wrapped);
// 0 for anything else.
quint64 toUnsignedLongLong(const QVariant& number);

// A number written for people: whole numbers in plain digits (so ids stay ids), fractions with
// the locale's decimal sign and at most three decimals.
QString numberText(const QVariant& number);

} // namespace zeb::detail
