#include "im/net/IMBodyReader.h"

#include <QtEndian>

#include <algorithm>

namespace im {

namespace {

// The decoding of bytes that are not all UTF-8.
QString decodeRepairing(QByteArrayView bytes)
{
    // One U+FFFD per maximal bad subpart, as the Unicode standard recommends and browsers do: a
    // character cut short is one mark, a stray byte one mark each. (Qt's decoder marks every
    // byte of a character cut short.)
    QString text;
    text.reserve(bytes.size());
    const auto byteAt = [&](qsizetype i) { return i < bytes.size() ? quint8(bytes[i]) : 0; };
    for (qsizetype i = 0; i < bytes.size();) {
        const quint8 lead = byteAt(i);
        // The length of the sequence the lead byte opens, and the range of its second byte.
        int length = 0;
        quint8 low = 0x80, high = 0xBF;
        if (lead < 0x80) {
            text.append(QLatin1Char(char(lead)));
            ++i;
            continue;
        }
        if (lead >= 0xC2 && lead <= 0xDF)
            length = 2;
        else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80; // no overlong forms
            high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF; // nothing past U+10FFFF
        }
        int taken = 1;
        while (length > 0 && taken < length) {
            const quint8 next = byteAt(i + taken);
            const bool fits = taken == 1 ? next >= low && next <= high : next >= 0x80 && next <= 0xBF;
            if (!fits)
                break;
            ++taken;
        }
        if (length > 0 && taken == length)
            text.append(QString::fromUtf8(bytes.sliced(i, length)));
        else
            text.append(QChar::ReplacementCharacter);
        i += taken;
    }
    return text;
}

} // namespace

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
    return decodeText(bytes);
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

QString IMBodyReader::decodeText(QByteArrayView bytes)
{
    while (!bytes.isEmpty() && bytes.back() == '\0')
        bytes.chop(1);
    // Most texts on the wire are ASCII (descriptions, ids, markup), which needs no validation.
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return quint8(c) < 0x80; });
    QString text = ascii ? QString::fromLatin1(bytes) : bytes.isValidUtf8() ? QString::fromUtf8(bytes) : decodeRepairing(bytes);
    text.replace(QChar(0), QChar::ReplacementCharacter);
    return text;
}

} // namespace im
