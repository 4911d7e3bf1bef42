#include "TestWire.h"

namespace testwire {

Body::Body() : m_stream(&m_bytes, QIODevice::WriteOnly)
{
    m_stream.setByteOrder(QDataStream::BigEndian);
}

Body& Body::str(const QByteArray& utf8)
{
    m_stream << quint16(utf8.size());
    m_stream.writeRawData(utf8.constData(), int(utf8.size()));
    return *this;
}

Body& Body::raw(const QByteArray& bytes)
{
    m_stream.writeRawData(bytes.constData(), int(bytes.size()));
    return *this;
}

Reader::Reader(const QByteArray& bytes) : m_bytes(bytes), m_stream(&m_bytes, QIODevice::ReadOnly)
{
    m_stream.setByteOrder(QDataStream::BigEndian);
}

QByteArray Reader::str()
{
    return raw(u16());
}

QByteArray Reader::raw(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    if (m_stream.readRawData(bytes.data(), count) != count) {
        m_stream.setStatus(QDataStream::ReadPastEnd);
        return {};
    }
    return bytes;
}

QByteArray packet(quint16 command, quint32 sequence, quint64 uin, const QByteArray& body, quint32 flag)
{
    return Body().u32(flag).u16(0).u64(uin).u32(0).u16(command).u32(sequence).u32(quint32(body.size())).raw(body);
}

} // namespace testwire
