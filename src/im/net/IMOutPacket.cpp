#include "im/net/IMOutPacket.h"

#include <QtEndian>

namespace im {

void IMOutPacket::resetHeader_dwLength()
{
    Q_ASSERT(rawData.size() >= IMPacketHeader::kLength);
    header.dwLength = quint32(rawData.size() - IMPacketHeader::kLength);
    qToBigEndian(header.dwLength, rawData.data() + 24);
}

} // namespace im
