#pragma once

#include "im/model/IMReceivedPacket.h"

#include <QList>

namespace im {

// Group packets. Every group key starts empty, so gKey is never absent.

// An answer or notice that names its group (or service account) alone.
struct IMCommonGroupKey : IMReceivedPacket {
    IMGroupKey gKey;
};

// Last, acknowledged and mobile-acknowledged message ids of the group's four streams: group
// messages, group system messages, private messages, private system messages.
struct IMGroupC2NStartReceivingMsg : IMReceivedPacket {
    IMGroupKey gKey;
    quint64 last_msgid = 0, last_sysmsgid = 0, last_privmsgid = 0, last_privsysmsgid = 0;
    quint64 acked_msgid = 0, acked_sysmsgid = 0, acked_privmsgid = 0, acked_privsysmsgid = 0;
    quint64 mobile_acked_msgid = 0, mobile_acked_sysmsgid = 0, mobile_acked_privmsgid = 0,
            mobile_acked_privsysmsgid = 0;
};

// The answer to a sent group message: its id and server time.
struct IMGroupC2NSendMsg : IMReceivedPacket {
    IMGroupKey gKey;
    quint64 msg_id = 0;
    quint32 msg_time = 0;
};

struct IMGroupN2CMsgDesc {
    quint64 msg_id = 0;
    quint16 msg_type = 0;
    quint32 msg_time = 0;
    IMGroupN2CMsgContentPtr content; // absent for a type without a reader
};

struct IMGroupN2CMsg : IMReceivedPacket {
    IMGroupKey gKey;
    QList<IMGroupN2CMsgDesc> msgs;
};

struct IMGroupN2CNotifyDesc {
    quint16 notify_type = 0;
    quint32 notify_time = 0;
    IMGroupN2CMsgContentPtr content; // absent for a type without a reader
};

struct IMGroupN2CNotify : IMReceivedPacket {
    IMGroupKey gKey;
    QList<IMGroupN2CNotifyDesc> notifies;
};

// A message to the group from someone outside it.
struct IMGroupN2COutSiderMsg : IMReceivedPacket {
    IMGroupKey gKey;
    quint64 frd_uid = 0;
    quint64 frd_multptid = 0;
    quint64 ack_id = 0;
    quint16 msg_type = 0;
    quint32 msg_time = 0;
    IMText msg_data; // never filled
    IMGroupN2CMsgContentPtr content;
};

} // namespace im
