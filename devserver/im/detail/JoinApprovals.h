#pragma once

#include "devserver/im/ImAccounts.h"
#include "devserver/im/ImServerPushes.h"
#include "devserver/im/detail/GroupKey.h"
#include "devserver/im/detail/PacketHeader.h"

namespace devserver::im::detail {

class ImConnection;
class ImContext;
class ServerPushes;

// Requests to join a group and the decisions on them. A request (a join, 65060, to a group
// that asks for approval, or the test controls') waits and reaches the group's owner and
// managers as a join request (10007, pushed as 65350). An approval (65062) by one of them is
// answered with the group key; agreeing adds the applicant to the group and tells every member
// (10005, pushed as 65352); either way the applicant hears the result (10008, pushed as 65360
// from the deciding point).
class JoinApprovals {
public:
    static constexpr quint16 kToApprove = 10007;
    static constexpr quint16 kApproved = 10008;
    static constexpr quint16 kUsersAdded = 10005;

    JoinApprovals(ImContext& context, ServerPushes& pushes) : m_context(context), m_pushes(pushes) {}

    // The test controls' request, checked here (dropped with a log line when it cannot wait).
    void request(const ImJoinRequest& request);
    // A request that may wait: the applicant is no member and the group has an owner.
    void ask(const GroupKey& key, const ImGroupRoster& roster, const ImJoinRequest& request);
    void approve(ImConnection& connection, const InPacket& packet);

private:
    ImContext& m_context;   // not owned, outlives this
    ServerPushes& m_pushes; // not owned, outlives this
};

} // namespace devserver::im::detail
