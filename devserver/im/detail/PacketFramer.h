#pragma once

#include "devserver/im/detail/PacketHeader.h"

#include <QByteArray>

namespace devserver::im::detail {

// Cuts the byte stream of one connection into packets. A packet whose header does not carry
// the packet mark, or announces a body longer than the cap, ends the stream: the framer cannot
// know where the next packet would begin, and waiting for a body that large would hold memory
// for a peer that is broken or hostile.
class PacketFramer {
public:
    enum class Outcome {
        Packet,    // `packet` holds the next packet
        NeedMore,  // the bytes so far end inside a packet
        BadFlag,   // the header does not start with the packet mark
        TooLong,   // the header announces a body past the cap
    };

    explicit PacketFramer(quint32 maxBodyLength) : m_maxBodyLength(maxBodyLength) {}

    void append(QByteArrayView bytes);
    // The next whole packet, if there is one; its body stays valid until the next append().
    // After BadFlag or TooLong the framer answers the same again; the connection is to be closed.
    Outcome next(InPacket& packet);

    // The header that BadFlag or TooLong was about, for the log.
    const PacketHeader& rejectedHeader() const { return m_rejected; }
    qsizetype bufferedBytes() const { return m_buffer.size() - m_offset; }

private:
    const quint32 m_maxBodyLength;
    QByteArray m_buffer;
    qsizetype m_offset = 0; // bytes at the front already framed
    PacketHeader m_rejected;
    bool m_broken = false;
};

} // namespace devserver::im::detail
