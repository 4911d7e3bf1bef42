#pragma once

#include <QByteArray>

namespace im {

// The 28-byte header in front of every packet of the IM link, every integer big-endian.
struct IMPacketHeader {
    static constexpr qsizetype kLength = 28;
    static constexpr quint32 kFlag = 0xD438;

    quint32 dwFlag = 0;      // packet mark, kFlag in every valid packet
    quint16 wStatusCode = 0; // 0 from the client; the result in server packets (200, 206, ...)
    quint64 qwUin = 0;       // the sending user's id in client packets
    quint32 dwSid = 0;       // unused, 0 from the client
    quint16 wCmd = 0;        // command word (IMCommand)
    quint32 dwSeq = 0;       // sequence number; an answer carries its request's
    quint32 dwLength = 0;    // body length, the header not counted

    // Appends the 28 header bytes.
    void appendTo(QByteArray& buffer) const;
    // Reads a header from exactly kLength bytes.
    static IMPacketHeader read(const uchar* bytes);

    friend bool operator==(const IMPacketHeader&, const IMPacketHeader&) = default;
};

} // namespace im
