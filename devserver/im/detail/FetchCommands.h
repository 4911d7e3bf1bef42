#pragma once

#include "devserver/im/detail/PacketHeader.h"

namespace devserver::im::detail {

class ImConnection;
class ImContext;

// The paged answers a logged-in point asks for: its user's stored messages (119) and recent
// contacts (71). Every page but the last carries status 206, the last 200.
class FetchCommands {
public:
    // The most recent contacts one request gets, whatever it asks for.
    static constexpr quint32 kMaxContacts = 200;

    explicit FetchCommands(ImContext& context) : m_context(context) {}

    // The stored packets go in 206 pages, oldest first, and an empty 200 page ends the answer:
    // clients make themselves online on the last page without reading messages from it.
    void getOfflineMsg(ImConnection& connection, const InPacket& packet);
    // Contacts newest first; the last page carries contacts too.
    void getContact(ImConnection& connection, const InPacket& packet);

private:
    ImContext& m_context; // not owned, outlives this
};

} // namespace devserver::im::detail
