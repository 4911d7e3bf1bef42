#pragma once

#include "devserver/im/detail/PacketHeader.h"

#include <QByteArray>

namespace devserver::im::detail {

class ImConnection;
class ImContext;
struct Point;

// One-to-one messages: a text (32) or an offered file (20480) is answered with its server
// time and id, pushed to every point of the peer (31, 20481), kept for the peer until it is
// acknowledged, and copied to the sender's other points (36868, texts only). The
// acknowledgements (36877, 36869, 30030, 30001) remove kept messages and are not answered.
class MessageCommands {
public:
    // The typing notice: relayed live only, never kept or copied.
    static constexpr quint8 kTypingNotice = 193;

    explicit MessageCommands(ImContext& context) : m_context(context) {}

    void msg(ImConnection& connection, const InPacket& packet);
    void fileMessage(ImConnection& connection, const InPacket& packet);
    // 36877 (one message) and 36869 (everything from that sender's point up to it).
    void pointAck(ImConnection& connection, const InPacket& packet, bool upTo);
    // 30030 (one stored message) and 30001 (everything stored up to it).
    void offlineAck(ImConnection& connection, const InPacket& packet, bool upTo);

private:
    // The status a message from `sender` to `peer` is refused with, or Ok.
    quint16 admit(const Point& sender, quint64 peer);
    // Pushes a message to the peer's points and keeps it for the peer.
    void deliver(const Point& sender, quint64 peer, quint16 command, const QByteArray& body, quint64 msgId,
                 quint32 time);

    ImContext& m_context; // not owned, outlives this
};

} // namespace devserver::im::detail
