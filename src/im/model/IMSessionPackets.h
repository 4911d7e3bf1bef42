#pragma once

#include "im/model/IMReceivedPacket.h"

#include <QList>

namespace im {

// Session and presence packets.

// A packet that is its header alone (answers to logout, status change, heartbeat, push token;
// the "logged in elsewhere" notice).
struct IMCommonHeader : IMReceivedPacket {};

// The answer to the session check.
struct IMVerifyCheckCode : IMReceivedPacket {
    quint32 server_ver = 0;
};

struct IMGetLoginInfo : IMReceivedPacket {
    quint64 frd_uid = 0;
    quint32 login_time = 0;
    quint32 server_time = 0;
    IMText login_addr;
};

// The push token the server holds.
struct IMGetAPNS : IMReceivedPacket {
    IMText token;
    quint32 time = 0;
};

struct IMMultpointLoginDesc {
    quint64 multpt_id = 0;
    IMText multpt_desc;
};

// The answer to the multi-point login: the user's logged-in points and this login's point id.
struct IMMultpointLogin : IMReceivedPacket {
    quint16 multipoint_count = 0; // as sent
    QList<IMMultpointLoginDesc> multipoints;
    quint64 my_multpt_id = 0;
};

struct IMMultpointDesc {
    quint64 multpt_id = 0;
    IMText login_desc;
};

// One user's presence.
struct IMMultpoint {
    quint64 uid = 0;
    quint16 status = 0;
    IMText stasus_desc;
    // The user's logged-in points; absent in the record of a plain status change (51).
    std::optional<QList<IMMultpointDesc>> multDescs;
};

struct IMMultpointList : IMReceivedPacket {
    QList<IMMultpoint> multpoints;
};

} // namespace im
