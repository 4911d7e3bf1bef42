#pragma once

#include <QString>

// Helpers on text: emptiness, trimming, numbers, counting, masking and Chinese-to-Latin
// transliteration. A null QString stands for "no text". All are safe from any thread.

// Blank characters are white space and line breaks, as Unicode defines them.
bool zeb_isEmpty(const QString& text);
bool zeb_isEmptyShouldTrimBlankCharacter(const QString& text, bool trimBlankCharacter);
// True for no text as well.
bool zeb_stringIsEmpty(const QString& text);
bool zeb_stringIsEmpty(const QString& text, bool trimBlankCharacter);
QString zeb_trimString(const QString& text);

// Every character a decimal digit of any script; the empty text counts as true.
bool zeb_stringIsInteger(const QString& text);

// The number the current locale reads from the text (grouping separators allowed, fractions
// cut off); 0 when it reads none.
quint32 zeb_unsignedIntValue(const QString& text);
quint64 zeb_unsignedLongLongValue(const QString& text);

// The characters a reader sees (grapheme clusters): "e" with a combining accent is one.
qsizetype zeb_characterCount(const QString& text);

// A telephone number with the five digits before its last three masked ("138*****678"); the
// empty text for anything of 10 characters or fewer, or not all digits.
QString zeb_stringByGlossTelephone(const QString& text);

// Chinese in Mandarin Latin letters without tones, syllables separated by blanks
// ("中国" gives "zhong guo").
QString zeb_pinyinString(const QString& text);
// The first letter of each syllable, tone marks kept ("中国" gives "zg").
QString zeb_pinyinFirstLetter(const QString& text);

// The UTF-8 text of a C string; the empty text for a null pointer.
QString zeb_stringWithNullableCString(const char* text);
