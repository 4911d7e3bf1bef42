#pragma once

#include "im/net/IMOutPacket.h"

#include <deque>

namespace im {

// Cuts the bytes received on one IM connection into packets: a 28-byte header, then exactly
// the body length it announces.
//
// Received bytes are kept as the chunks they arrived in (implicitly shared, not copied); a
// packet's body is copied out once when it is whole, so a burst of many packets costs time in
// proportion to its bytes. The framer never allocates what a header announces: it waits until
// the bytes are there, and a header announcing more than the body cap is refused.
//
// A bad packet mark or an over-long body ends the stream: there is no telling where the next
// packet would begin, so the framer drops what it holds and answers the same outcome until
// reset(); its owner closes the connection. Used on one thread (the IM service's queue).
class IMPacketFramer {
public:
    // The default cap on a body: well above the largest page of offline messages or group
    // messages a server sends (a page holds at most a few hundred kilobytes), far below what a
    // broken header could make a client hold.
    static constexpr quint32 kDefaultMaxBodyLength = 2 * 1024 * 1024;

    enum class Outcome {
        Packet,   // `packet` holds the next packet, removed from the buffer
        NeedMore, // the bytes so far end inside a packet (or there are none)
        BadMark,  // a header without the packet mark
        TooLong,  // a header announcing a body above the cap
    };

    explicit IMPacketFramer(quint32 maxBodyLength = kDefaultMaxBodyLength);

    void append(const QByteArray& bytes);
    // The next whole packet, if there is one.
    Outcome next(IMInPacket& packet);
    // Empties the buffer and clears a broken stream, for a new connection.
    void reset();

    qsizetype bufferedBytes() const { return m_size; }
    quint32 maxBodyLength() const { return m_maxBodyLength; }

private:
    // Copies the first `length` buffered bytes (present) to `out` without removing them.
    void peek(uchar* out, qsizetype length) const;
    // Removes `length` buffered bytes (present) from the front, copying them to `out` unless null.
    void take(char* out, qsizetype length);
    QByteArray takeBody(qsizetype length);
    Outcome fail(Outcome outcome);

    const quint32 m_maxBodyLength;
    std::deque<QByteArray> m_chunks;
    qsizetype m_frontOffset = 0; // bytes of the front chunk already framed
    qsizetype m_size = 0;        // bytes buffered and not yet framed
    Outcome m_broken = Outcome::NeedMore; // BadMark or TooLong once the stream is broken
};

} // namespace im
