#include "devserver/im/detail/PacketFramer.h"

namespace devserver::im::detail {

void PacketFramer::append(QByteArrayView bytes)
{
    if (m_broken)
        return;
    // Drop what has been framed before growing, so the buffer holds one partial packet at most;
    // the packets framed so far, whose bodies are views of it, have been handled.
    if (m_offset == m_buffer.size()) {
        m_buffer.resize(0); // keeps the capacity for this read
        m_offset = 0;
    } else if (m_offset > 0) {
        m_buffer.remove(0, m_offset);
        m_offset = 0;
    }
    m_buffer.append(bytes);
}

PacketFramer::Outcome PacketFramer::next(InPacket& packet)
{
    if (m_broken)
        return m_rejected.flag != PacketHeader::kFlag ? Outcome::BadFlag : Outcome::TooLong;
    if (bufferedBytes() < PacketHeader::kLength)
        return Outcome::NeedMore;
    const PacketHeader header = PacketHeader::read(m_buffer.constData() + m_offset);
    if (header.flag != PacketHeader::kFlag || header.bodyLength > m_maxBodyLength) {
        m_broken = true;
        m_rejected = header;
        m_buffer.clear();
        m_offset = 0;
        return header.flag != PacketHeader::kFlag ? Outcome::BadFlag : Outcome::TooLong;
    }
    if (bufferedBytes() - PacketHeader::kLength < qsizetype(header.bodyLength))
        return Outcome::NeedMore;
    packet.header = header;
    packet.body = QByteArrayView(m_buffer).sliced(m_offset + PacketHeader::kLength, header.bodyLength);
    m_offset += PacketHeader::kLength + header.bodyLength;
    return Outcome::Packet;
}

} // namespace devserver::im::detail
