#pragma once

#include "devserver/im/detail/PacketHeader.h"

namespace devserver::im::detail {

class ImConnection;
class ImContext;
class Presence;

// Presence asked for: a point subscribes to users' presence changes (36867; the pushes are
// Presence's) and asks for users' status with their points (36878).
class PresenceCommands {
public:
    // The most users one request may name.
    static constexpr qsizetype kMaxUsers = 500;

    PresenceCommands(ImContext& context, Presence& presence) : m_context(context), m_presence(presence) {}

    void subscribe(ImConnection& connection, const InPacket& packet);
    void getList(ImConnection& connection, const InPacket& packet);

private:
    ImContext& m_context; // not owned, outlives this
    Presence& m_presence; // not owned, outlives this
};

} // namespace devserver::im::detail
