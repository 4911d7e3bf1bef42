#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

// Small operations on texts used all over the application. Lengths and positions are in
// UTF-16 units, as the phone platform counts them. Stateless; any thread.

// The UTF-8 C text as a text; a null text for a null pointer.
QString stringWithNullableCString(const char* utf8);

// The text's integer value (leading blanks and a sign allowed, reading stops at the first
// non-digit, 0 without digits, clamped to the signed 64-bit range), cut to 32 bits.
std::uint32_t unsignedIntValue(const QString& text);
// The same signed 64-bit value taken as unsigned.
std::uint64_t unsignedLongLongValue(const QString& text);

// A 32-bit hash over the UTF-8 bytes, each sign-extended: hash = byte ^ rotl(hash, 8).
std::uint32_t hashCode(const QString& text);

// `count` copies of the component with the separator between them; empty for 0.
QString stringByRepeatCompent(const QString& component, const QString& separator, int count);

// MD5 of the UTF-8 bytes as 32 lower-case hex digits; a null text for an empty text.
QString md5String32(const QString& text);
// Digest bytes 4 to 11 as 16 upper-case hex digits; a null text for an empty text.
QString md5String16(const QString& text);
// MD5 of the bytes as 32 lower-case hex digits.
QString getMd5ValueFromData(const QByteArray& data);

// The host of the text read as a URL; a null text when it is empty or has no host.
QString hostForURLString(const QString& text);

// Percent-encodes the UTF-8 text, leaving only letters, digits, "-", "." and "_" as they are.
QString URLEncodedString(const QString& text);

// A phone number for display: the five characters that start 8 from the end become "*****".
// The empty text stays empty; 1 to 10 characters give a null text.
QString stringByGlossTelephone(const QString& text);

// The number of characters a reader sees (grapheme clusters).
std::uint64_t characterCount(const QString& text);

// One text per UTF-16 unit, in order.
QStringList convertToArray(const QString& text);

// The first run of the digits 0-9 as an integer (clamped); the largest signed 64-bit value
// when there is no digit.
std::int64_t numberFormNSString(const QString& text);

// 16 to 62 random lower-case letters from the system's generator; two calls never share a
// text by their time. Never use it as a secret.
QString blowFishString();
