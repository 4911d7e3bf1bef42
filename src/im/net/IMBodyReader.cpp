#include "im/net/IMBodyReader.h"

#include <QStringDecoder>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace im {

bool IMBodyReader::take(qsizetype length)
{
    if (!m_ok || length > m_bytes.size() - m_position) {
        m_ok = false;
        return false;
    }
    return true;
}

quint8 IMBodyReader::readUInt8()
{
    if (!take(1))
        return 0;
    return quint8(m_bytes[m_position++]);
}

quint16 IMBodyReader::readUInt16()
{
    if (!take(2))
        return 0;
    const auto value = qFromBigEndian<quint16>(m_bytes.data() + m_position);
    m_position += 2;
    return value;
}

quint32 IMBodyReader::readUInt32()
{
    if (!take(4))
        return 0;
    const auto value = qFromBigEndian<quint32>(m_bytes.data() + m_position);
    m_position += 4;
    return value;
}

quint64 IMBodyReader::readUInt64()
{
    if (!take(8))
        return 0;
    const auto value = qFromBigEndian<quint64>(m_bytes.data() + m_position);
    m_position += 8;
    return value;
}

QByteArrayView IMBodyReader::readBytes(qsizetype length)
{
    if (!take(length))
        return {};
    const QByteArrayView bytes = m_bytes.sliced(m_position, length);
    m_position += length;
    return bytes;
}

QByteArrayView IMBodyReader::readBlock()
{
    const quint16 length = readUInt16();
    return readBytes(length);
}

std::optional<QString> IMBodyReader::readString()
{
    const quint16 length = readUInt16();
    const QByteArrayView bytes = readBytes(length);
    if (!m_ok)
        return std::nullopt;
    return decodeUtf8(bytes);
}

QList<quint64> IMBodyReader::readUInt64List()
{
    const quint16 count = readUInt16();
    // The count is checked against the bytes present before anything is reserved for it.
    if (!take(qsizetype(count) * 8))
        return {};
    QList<quint64> values;
    values.reserve(count);
    for (quint16 i = 0; i < count; ++i)
        values.append(readUInt64());
    return values;
}

std::optional<QString> IMBodyReader::decodeUtf8(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return QString();
    // The text ends at the first zero byte inside it.
    if (const void* zero = std::memchr(bytes.data(), 0, size_t(bytes.size())))
        bytes.truncate(static_cast<const char*>(zero) - bytes.data());
    // Most texts on the wire are ASCII (descriptions, ids, markup), which needs no validation.
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return quint8(c) < 0x80; }))
        return QString::fromLatin1(bytes);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace im
