#pragma once

#include "devserver/im/detail/PacketHeader.h"

namespace devserver::im::detail {

class ImConnection;
class ImContext;
class Presence;
class ServerPushes;

// How a connection becomes a user's point of presence and stops being one: the session check
// (117), the point login (36864) with its rule that a newer login of the same description
// replaces the older (33 to the older) and hands the new point its user's kept group packets,
// the point's status (16), push token (68), heartbeat (17), login information (67), logout (9)
// and the connection's end.
class LoginCommands {
public:
    LoginCommands(ImContext& context, Presence& presence, ServerPushes& pushes)
        : m_context(context), m_presence(presence), m_pushes(pushes)
    {
    }

    void verifyCheckCode(ImConnection& connection, const InPacket& packet);
    void multpointLogin(ImConnection& connection, const InPacket& packet);
    void changeStatus(ImConnection& connection, const InPacket& packet);
    void setApns(ImConnection& connection, const InPacket& packet);
    void keepAlive(ImConnection& connection, const InPacket& packet);
    void getLoginInfo(ImConnection& connection, const InPacket& packet);
    void logout(ImConnection& connection, const InPacket& packet);

    // The connection has closed: its point goes, and the user's watchers hear of it.
    void connectionClosed(ImConnection& connection);

private:
    // Removes the connection's point, if it has one, without telling the watchers.
    void detachPoint(ImConnection& connection);

    ImContext& m_context;   // not owned, outlives this
    Presence& m_presence;   // not owned, outlives this
    ServerPushes& m_pushes; // not owned, outlives this
};

} // namespace devserver::im::detail
