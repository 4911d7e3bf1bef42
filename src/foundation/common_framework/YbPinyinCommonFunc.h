#pragma once

#include <QString>

#include <optional>

// Turns a text into the upper-case initials of its Chinese readings, for sorting names and
// for index letters.
class YbPinyinCommonFunc {
public:
    // After trimming blanks and tabs at both ends, one letter per character: Latin letters in
    // upper case; digits left out (ignoreArabiaDigital), kept (protectArabiaDigital) or as the
    // initial of their Chinese numeral; CJK ideographs U+4E00..U+9FA5 as the initial of their
    // most common reading; anything else as the replacement character, or nothing without one.
    static QString getFisrtPYLetterOfAllCharacters(const QString& text,
                                                   std::optional<char> replaceForUnreadableChar,
                                                   bool ignoreArabiaDigital, bool protectArabiaDigital);
    static QString getFisrtPYLetterOfAllCharacters(const QString& text,
                                                   std::optional<char> replaceForUnreadableChar);
};
