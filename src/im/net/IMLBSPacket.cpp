#include "im/net/IMLBSPacket.h"

#include <QtEndian>

namespace im {

namespace {

template<typename T>
void appendLittleEndian(T value, QByteArray& buffer)
{
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    buffer.append(bytes, sizeof(T));
}

} // namespace

void IMLBSPacketHeader::appendTo(QByteArray& buffer) const
{
    appendLittleEndian(nFlag, buffer);
    appendLittleEndian(wVer, buffer);
    appendLittleEndian(dwReserved, buffer);
    appendLittleEndian(wCmd, buffer);
    appendLittleEndian(nsequece, buffer);
    appendLittleEndian(dwSessionCount, buffer);
}

IMLBSPacketHeader IMLBSPacketHeader::read(const uchar* bytes)
{
    IMLBSPacketHeader header;
    header.nFlag = qFromLittleEndian<quint32>(bytes);
    header.wVer = qFromLittleEndian<quint16>(bytes + 4);
    header.dwReserved = qFromLittleEndian<quint32>(bytes + 6);
    header.wCmd = qFromLittleEndian<quint16>(bytes + 10);
    header.nsequece = qFromLittleEndian<quint32>(bytes + 12);
    header.dwSessionCount = qFromLittleEndian<quint32>(bytes + 16);
    return header;
}

} // namespace im
