#pragma once

#include "devserver/im/detail/PacketHeader.h"

namespace devserver::im::detail {

class ImConnection;
class ImContext;

// A user's nickname (30005), signature (30010) or avatar (30011) change, passed on to every
// other live point (other users' and the user's own other points) with the user's id in
// front. Notices are not answered.
class ProfileNotices {
public:
    explicit ProfileNotices(ImContext& context) : m_context(context) {}

    void relay(ImConnection& connection, const InPacket& packet);

private:
    ImContext& m_context; // not owned, outlives this
};

} // namespace devserver::im::detail
