#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace im {

// Appends the fields of packet bodies: integers unsigned and big-endian; a string as a u16 byte
// count followed by its UTF-8 bytes; a list as a u16 element count followed by the elements.
// Reading goes through IMBodyReader, which checks every length against the bytes present.
class Parser {
public:
    // The most a u16 count can say: longer strings and lists are cut to it.
    static constexpr qsizetype kMaxCount = 0xFFFF;

    static void appendUInt8(quint8 value, QByteArray& buffer);
    static void appendUInt16(quint16 value, QByteArray& buffer);
    static void appendUInt32(quint32 value, QByteArray& buffer);
    static void appendUInt64(quint64 value, QByteArray& buffer);
    // A text of more than kMaxCount UTF-8 bytes is cut at the last whole character that fits,
    // with a warning, so the count always matches the bytes that follow.
    static void appendNSString(const QString& text, QByteArray& buffer);
    // A u16 count, then each id as u64; a list longer than kMaxCount is cut to it, with a
    // warning.
    static void appendUInt64List(const QList<quint64>& values, QByteArray& buffer);
};

} // namespace im
