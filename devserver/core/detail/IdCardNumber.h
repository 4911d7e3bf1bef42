#pragma once

#include <QString>

namespace devserver::detail {

// The 18-character resident ID-card number: six digits of the home region, eight of the
// birth date, three of sequence (odd for men) and a check character over the first 17
// (weights 2^(17-i) mod 11, ISO 7064 MOD 11-2; "X" stands for 10).
namespace IdCardNumber {

// The check character of the first 17 digits; '\0' when they are not 17 digits.
QChar checkCharacter(const QString& first17);
// Whether the text is 17 digits followed by their check character (an "x" reads as "X").
bool isValid(const QString& number);

} // namespace IdCardNumber

} // namespace devserver::detail
