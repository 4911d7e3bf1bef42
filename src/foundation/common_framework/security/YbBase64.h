#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

// Base64 after RFC 4648: the codec, and the operations the older framework adds to texts and
// data. Output is always padded and has no line breaks.

enum class YbBase64Alphabet { Standard, UrlSafe };

// How a decoder treats its input. Both skip white space and fail on a character outside the
// alphabet. Strict: padding is required, and "=" may only close the last group. Lenient: every
// "=" is skipped wherever it stands, and a last group of two or three characters gives one or
// two bytes; a last group of one character fails.
enum class YbBase64Mode { Strict, Lenient };

QString ybBase64Encode(const QByteArray& data, YbBase64Alphabet alphabet = YbBase64Alphabet::Standard);
std::optional<QByteArray> ybBase64Decode(QStringView text, YbBase64Mode mode,
                                         YbBase64Alphabet alphabet = YbBase64Alphabet::Standard);

// --- Operations on texts (strict decoding) ---

// Base64 of the text's UTF-8 bytes.
QString encodeBase64(const QString& text);
// The text's Base64 decoding read as UTF-8; nothing when it is not valid Base64 or not UTF-8.
std::optional<QString> decodeBase64(const QString& text);
// The text's decoded bytes; empty when it is not valid Base64.
QByteArray decodeBytes(const QString& text);
// Base64 of `length` bytes at `bytes`.
QString stringWithEncodeBytes(const void* bytes, std::uint64_t length);

// --- Operations on data (lenient decoding) ---

// Base64 of the data; "" for empty data.
QString base64Encoding(const QByteArray& data);
// The decoded data (empty for an empty text); nothing when the text is not Base64.
std::optional<QByteArray> dataWithBase64EncodedString(const QString& text);
