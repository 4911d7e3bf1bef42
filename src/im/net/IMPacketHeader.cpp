#include "im/net/IMPacketHeader.h"

#include "im/net/Parser.h"

#include <QtEndian>

namespace im {

void IMPacketHeader::appendTo(QByteArray& buffer) const
{
    Parser::appendUInt32(dwFlag, buffer);
    Parser::appendUInt16(wStatusCode, buffer);
    Parser::appendUInt64(qwUin, buffer);
    Parser::appendUInt32(dwSid, buffer);
    Parser::appendUInt16(wCmd, buffer);
    Parser::appendUInt32(dwSeq, buffer);
    Parser::appendUInt32(dwLength, buffer);
}

IMPacketHeader IMPacketHeader::read(const uchar* bytes)
{
    IMPacketHeader header;
    header.dwFlag = qFromBigEndian<quint32>(bytes);
    header.wStatusCode = qFromBigEndian<quint16>(bytes + 4);
    header.qwUin = qFromBigEndian<quint64>(bytes + 6);
    header.dwSid = qFromBigEndian<quint32>(bytes + 14);
    header.wCmd = qFromBigEndian<quint16>(bytes + 18);
    header.dwSeq = qFromBigEndian<quint32>(bytes + 20);
    header.dwLength = qFromBigEndian<quint32>(bytes + 24);
    return header;
}

} // namespace im
