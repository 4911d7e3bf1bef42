#include "devserver/im/detail/PacketHeader.h"

#include "devserver/im/detail/WireReader.h"
#include "devserver/im/detail/WireWriter.h"

namespace devserver::im::detail {

PacketHeader PacketHeader::read(const char* bytes)
{
    WireReader reader(QByteArrayView(bytes, kLength));
    PacketHeader header;
    header.flag = reader.u32();
    header.status = reader.u16();
    header.uin = reader.u64();
    header.sid = reader.u32();
    header.command = reader.u16();
    header.sequence = reader.u32();
    header.bodyLength = reader.u32();
    return header;
}

void PacketHeader::appendTo(QByteArray& out) const
{
    WireWriter(out).u32(flag).u16(status).u64(uin).u32(sid).u16(command).u32(sequence).u32(bodyLength);
}

QByteArray encodePacket(PacketHeader header, QByteArrayView body)
{
    header.bodyLength = static_cast<quint32>(body.size());
    QByteArray packet;
    packet.reserve(PacketHeader::kLength + body.size());
    header.appendTo(packet);
    packet.append(body);
    return packet;
}

} // namespace devserver::im::detail
