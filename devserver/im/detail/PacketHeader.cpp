#include "devserver/im/detail/PacketHeader.h"

#include "devserver/im/detail/WireReader.h"
#include "devserver/im/detail/WireWriter.h"

#include <QtEndian>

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
    // Written whole and appended once: every packet the server sends has a header.
    char bytes[kLength];
    qToBigEndian(flag, bytes);
    qToBigEndian(status, bytes + 4);
    qToBigEndian(uin, bytes + 6);
    qToBigEndian(sid, bytes + 14);
    qToBigEndian(command, bytes + 18);
    qToBigEndian(sequence, bytes + 20);
    qToBigEndian(bodyLength, bytes + 24);
    WireWriter(out).raw(QByteArrayView(bytes, kLength));
}

QByteArray encodePacket(PacketHeader header, QByteArrayView body)
{
    QByteArray packet;
    packet.reserve(PacketHeader::kLength + body.size());
    appendPacket(packet, header, body);
    return packet;
}

void appendPacket(QByteArray& out, PacketHeader header, QByteArrayView body)
{
    header.bodyLength = static_cast<quint32>(body.size());
    header.appendTo(out);
    WireWriter(out).raw(body);
}

} // namespace devserver::im::detail
