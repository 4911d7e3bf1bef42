#pragma once

#include "devserver/im/ImServerPushes.h"
#include "devserver/im/detail/PacketHeader.h"

namespace devserver::im::detail {

class ImConnection;
class ImContext;
class ServerPushes;

// Requests to join a group and the owner's decision on them. A request (from the test
// controls) waits for the owner and reaches it as a join request (10007, pushed as 65350). The
// owner's approval (65062) of a waiting request is answered with the group key; agreeing adds
// the applicant to the group and tells every member (10005, pushed as 65352); either way the
// applicant hears the result (10008, pushed as 65360 from the owner's point).
class JoinApprovals {
public:
    static constexpr quint16 kToApprove = 10007;
    static constexpr quint16 kApproved = 10008;
    static constexpr quint16 kUsersAdded = 10005;

    JoinApprovals(ImContext& context, ServerPushes& pushes) : m_context(context), m_pushes(pushes) {}

    void request(const ImJoinRequest& request);
    void approve(ImConnection& connection, const InPacket& packet);

private:
    ImContext& m_context;   // not owned, outlives this
    ServerPushes& m_pushes; // not owned, outlives this
};

} // namespace devserver::im::detail
