#pragma once

#include "devserver/core/detail/JsonReader.h"

#include "devserver/im/ImServerPushes.h"

#include <variant>

namespace devserver::detail {

// The bodies of the IM server's push controls (devserver/README.md), read into what the IM
// server pushes. Every reader records its problems in the JsonReader and answers a neutral
// value; the caller asks the reader's ok() once.
namespace ImPushOrders {

// POST /control/im/push: {"uid", "command", ...}, a server message (31) or a group message or
// notice (65346, 65348, 65350, 65352, 65360).
struct Push {
    quint64 uid = 0;
    std::variant<im::ImServerMessage, im::ImGroupPacket> packet;
};
Push readPush(JsonReader& reader);

// POST /control/im/post: {"gid", "groupType", "msgType" (0 a chat text, 2 a headline), "sender",
// "text"}, a message a member posts into a group.
im::ImGroupMessage readPost(JsonReader& reader);

// POST /control/im/join-request: {"uid", "gid", "groupType", "approvalType", "message"}.
im::ImJoinRequest readJoinRequest(JsonReader& reader);

} // namespace ImPushOrders

} // namespace devserver::detail
