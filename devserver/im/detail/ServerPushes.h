#pragma once

#include "devserver/im/ImServerPushes.h"

#include <QList>

namespace devserver::im::detail {

class ImConnection;
class ImContext;

// Messages the server starts itself, for its test controls and its group administration: a
// server message (31) kept for the offline fetch as a peer's message is, and group messages and
// notices (65346 to 65360) pushed to every point of each recipient and kept for the recipient
// until a group acknowledgement names them; a point that logs in is handed what its user has
// kept.
class ServerPushes {
public:
    explicit ServerPushes(ImContext& context) : m_context(context) {}

    void serverMessage(quint64 uid, const ImServerMessage& message);
    // 36868 to the user's points but the one the copy names as its sender; never kept.
    void ownMessageCopy(quint64 uid, const ImOwnMessageCopy& copy);
    // One packet to each recipient (the same id and time for all); answers the id it carries
    // (0 for a notice).
    quint64 groupPacket(const QList<quint64>& recipients, const ImGroupPacket& packet);
    // Hands a point that just logged in its user's kept group packets, oldest first.
    void deliverKept(ImConnection& connection);

private:
    ImContext& m_context; // not owned, outlives this
};

} // namespace devserver::im::detail
