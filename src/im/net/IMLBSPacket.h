#pragma once

#include <QByteArray>

namespace im {

// The 20-byte header of the server lookup's request and reply, every integer little-endian.
struct IMLBSPacketHeader {
    static constexpr qsizetype kLength = 20;
    static constexpr quint32 kFlag = 0x1D2D3D4D;

    quint32 nFlag = kFlag;
    quint16 wVer = 2;
    quint32 dwReserved = 0;
    quint16 wCmd = 7;
    quint32 nsequece = 0x01000000;
    quint32 dwSessionCount = 0; // 0 in the request; the body length in the reply

    void appendTo(QByteArray& buffer) const;
    // Reads a header from exactly kLength bytes.
    static IMLBSPacketHeader read(const uchar* bytes);
};

// The lookup request: its header and the bytes to write (the header alone; there is no body).
struct IMLBSOutPacket {
    IMLBSPacketHeader header;
    QByteArray rawData;
};

} // namespace im
