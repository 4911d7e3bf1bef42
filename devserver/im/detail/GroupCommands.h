#pragma once

#include "devserver/im/detail/PacketHeader.h"

namespace devserver::im::detail {

class ImConnection;
class ImContext;

// Groups: a point logs in to a group it is a member of (65025, out with 65026), starts
// receiving (65027: the answer, then the messages after what it knows), sends (65088: the
// answer with the message's id and time, then 65344 to every other point logged in to the
// group, the sender's other points included) and acknowledges (65089 to 65105; not answered).
class GroupCommands {
public:
    // The most messages one start-receiving request gets, whatever it asks for.
    static constexpr int kMaxHistory = 200;

    explicit GroupCommands(ImContext& context) : m_context(context) {}

    void login(ImConnection& connection, const InPacket& packet);
    void logout(ImConnection& connection, const InPacket& packet);
    void startReceiving(ImConnection& connection, const InPacket& packet);
    void send(ImConnection& connection, const InPacket& packet);
    // 65089 records how far the member has seen the group; 65091 and 65095 remove the user's
    // kept group system messages and notices with that id, 65093 its kept private messages.
    void acknowledge(ImConnection& connection, const InPacket& packet);
    // 65105 removes the user's kept message to an outsider with that acknowledgement id.
    void acknowledgeOutsider(ImConnection& connection, const InPacket& packet);

private:
    ImContext& m_context; // not owned, outlives this
};

} // namespace devserver::im::detail
