#include "devserver/im/detail/WireReader.h"

#include <QtEndian>

namespace devserver::im::detail {

const char* WireReader::take(qsizetype count)
{
    if (m_failed || count < 0 || count > remaining()) {
        m_failed = true;
        return nullptr;
    }
    const char* start = m_data.data() + m_position;
    m_position += count;
    return start;
}

quint8 WireReader::u8()
{
    const char* at = take(1);
    return at ? static_cast<quint8>(*at) : 0;
}

quint16 WireReader::u16()
{
    const char* at = take(2);
    return at ? qFromBigEndian<quint16>(at) : 0;
}

quint32 WireReader::u32()
{
    const char* at = take(4);
    return at ? qFromBigEndian<quint32>(at) : 0;
}

quint64 WireReader::u64()
{
    const char* at = take(8);
    return at ? qFromBigEndian<quint64>(at) : 0;
}

QByteArray WireReader::bytes()
{
    return bytesView().toByteArray();
}

QByteArrayView WireReader::bytesView()
{
    const quint16 count = u16();
    const char* at = take(count);
    return at ? QByteArrayView(at, count) : QByteArrayView();
}

QString WireReader::text()
{
    return QString::fromUtf8(bytes());
}

QByteArrayView WireReader::raw(qsizetype count)
{
    const char* at = take(count);
    return at ? QByteArrayView(at, count) : QByteArrayView();
}

} // namespace devserver::im::detail
