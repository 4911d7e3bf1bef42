#include "im/net/Parser.h"

#include "platform/Log.h"

#include <QtEndian>

namespace im {

namespace {

template<typename T>
void appendBigEndian(T value, QByteArray& buffer)
{
    char bytes[sizeof(T)];
    qToBigEndian(value, bytes);
    buffer.append(bytes, sizeof(T));
}

// The length of the longest prefix of the UTF-8 bytes that fits `limit` and ends on a
// character boundary (a continuation byte is never the first byte kept after the cut).
qsizetype utf8CutLength(const QByteArray& utf8, qsizetype limit)
{
    qsizetype length = limit;
    while (length > 0 && (quint8(utf8[length]) & 0xC0) == 0x80)
        --length;
    return length;
}

} // namespace

void Parser::appendUInt8(quint8 value, QByteArray& buffer)
{
    buffer.append(char(value));
}

void Parser::appendUInt16(quint16 value, QByteArray& buffer)
{
    appendBigEndian(value, buffer);
}

void Parser::appendUInt32(quint32 value, QByteArray& buffer)
{
    appendBigEndian(value, buffer);
}

void Parser::appendUInt64(quint64 value, QByteArray& buffer)
{
    appendBigEndian(value, buffer);
}

void Parser::appendNSString(const QString& text, QByteArray& buffer)
{
    QByteArray utf8 = text.toUtf8();
    if (utf8.size() > kMaxCount) {
        const qsizetype kept = utf8CutLength(utf8, kMaxCount);
        LOG_WARN("im: a text of %lld UTF-8 bytes is cut to %lld to fit its count", qint64(utf8.size()), qint64(kept));
        utf8.truncate(kept);
    }
    appendUInt16(quint16(utf8.size()), buffer);
    buffer.append(utf8);
}

void Parser::appendUInt64List(const QList<quint64>& values, QByteArray& buffer)
{
    qsizetype count = values.size();
    if (count > kMaxCount) {
        LOG_WARN("im: a list of %lld ids is cut to %lld to fit its count", qint64(count), qint64(kMaxCount));
        count = kMaxCount;
    }
    appendUInt16(quint16(count), buffer);
    for (qsizetype i = 0; i < count; ++i)
        appendUInt64(values[i], buffer);
}

} // namespace im
