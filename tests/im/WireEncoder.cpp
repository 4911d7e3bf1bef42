#include "WireEncoder.h"

namespace imtest {

Body& Body::bigEndian(quint64 value, int width)
{
    for (int shift = (width - 1) * 8; shift >= 0; shift -= 8)
        m_bytes.append(char((value >> shift) & 0xFF));
    return *this;
}

Body& Body::u8(quint8 value)
{
    return bigEndian(value, 1);
}

Body& Body::u16(quint16 value)
{
    return bigEndian(value, 2);
}

Body& Body::u32(quint32 value)
{
    return bigEndian(value, 4);
}

Body& Body::u64(quint64 value)
{
    return bigEndian(value, 8);
}

Body& Body::str(const QByteArray& utf8)
{
    u16(quint16(utf8.size()));
    m_bytes.append(utf8);
    return *this;
}

Body& Body::ids(const QList<quint64>& values)
{
    u16(quint16(values.size()));
    for (quint64 value : values)
        u64(value);
    return *this;
}

Body& Body::block(const QByteArray& bytes)
{
    u16(quint16(bytes.size()));
    m_bytes.append(bytes);
    return *this;
}

Body& Body::raw(const QByteArray& bytes)
{
    m_bytes.append(bytes);
    return *this;
}

QByteArray packet(const Header& header, const QByteArray& body)
{
    return Body()
               .u32(header.flag)
               .u16(header.status)
               .u64(header.uin)
               .u32(header.sid)
               .u16(header.cmd)
               .u32(header.seq)
               .u32(quint32(body.size()))
               .bytes()
        + body;
}

QByteArray packet(quint16 cmd, quint32 seq, const QByteArray& body)
{
    Header header;
    header.cmd = cmd;
    header.seq = seq;
    return packet(header, body);
}

} // namespace imtest
