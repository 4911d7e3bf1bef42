#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace devserver::im::detail {

// The 28-byte header in front of every IM packet, each field big-endian, in this order.
struct PacketHeader {
    static constexpr quint32 kFlag = 0xD438;
    static constexpr qsizetype kLength = 28;

    quint32 flag = kFlag;
    quint16 status = 0;  // 0 from clients; the result in the server's answers
    quint64 uin = 0;     // the sending user (clients); the receiving user (the server)
    quint32 sid = 0;     // unused, 0
    quint16 command = 0;
    quint32 sequence = 0; // an answer carries its request's number
    quint32 bodyLength = 0;

    // Reads the header from the first kLength bytes (the caller checks there are enough).
    static PacketHeader read(const char* bytes);
    void appendTo(QByteArray& out) const;
};

// One framed packet: its header and exactly header.bodyLength bytes of body. The body is a view
// of the framer's buffer, valid until the framer is given more bytes: a packet is handled
// before the next read, and a copy of every body would cost more than most handlers do.
struct InPacket {
    PacketHeader header;
    QByteArrayView body;
};

// The bytes of a whole packet: the header, with its length set to the body's, then the body.
QByteArray encodePacket(PacketHeader header, QByteArrayView body);
// The same bytes appended to `out`, so packets bound for one socket share one buffer.
void appendPacket(QByteArray& out, PacketHeader header, QByteArrayView body);

} // namespace devserver::im::detail
