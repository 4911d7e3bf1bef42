#pragma once

#include "im/model/IMReceivedPacket.h"
#include "im/net/IMPacketFramer.h"

#include "platform/Result.h"

#include <functional>

namespace im {

// The receive side of an IM connection: frames the bytes the socket delivers and parses each
// whole packet by its command word, handing the parsed packets on in arrival order. A packet
// the parser does not turn into an object is logged ("dispatch fail") and dropped; the packets
// behind it go on as usual.
//
// Used on the IM service's queue; the handler runs there, inside receive(), and may call
// reset() (when it closes the connection), which ends the pass.
class IMPacketReceiver {
public:
    static inline const QString kErrorDomain = QStringLiteral("tovane.im.framing");
    enum ErrorCode { BadMark = 1, BodyTooLong = 2 };

    using Handler = std::function<void(const IMReceivedPacketPtr&)>;

    explicit IMPacketReceiver(quint32 maxBodyLength = IMPacketFramer::kDefaultMaxBodyLength);

    // Takes the bytes and hands on every packet they complete. An error means the stream
    // cannot go on (bad packet mark, body above the cap): the connection is to be closed, and
    // further bytes are refused until reset().
    platform::Status receive(const QByteArray& bytes, const Handler& handler);
    // For a new connection: empties the buffer.
    void reset();

    qsizetype bufferedBytes() const { return m_framer.bufferedBytes(); }

private:
    IMPacketFramer m_framer;
    quint64 m_generation = 0; // moves on at every reset, so a pass notices one made by its handler
};

} // namespace im
