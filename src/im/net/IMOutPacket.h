#pragma once

#include "im/net/IMPacketHeader.h"

namespace im {

// An outgoing packet: its header and the exact bytes to write (the encoded header, then the
// body). Built by IMOutPacketCreateManager; belongs to its builder's caller until handed over
// for sending.
struct IMOutPacket {
    IMPacketHeader header;
    QByteArray rawData;

    // Sets the body length to the bytes written after the header, in the header object and in
    // bytes 24 to 27 of rawData, so the length on the wire always matches the body.
    void resetHeader_dwLength();
};

// A framed incoming packet before parsing: its header and exactly dwLength bytes of body.
struct IMInPacket {
    IMPacketHeader header;
    QByteArray body;
};

} // namespace im
