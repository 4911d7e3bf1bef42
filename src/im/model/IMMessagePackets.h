#pragma once

#include "im/model/IMReceivedPacket.h"

#include <QList>

namespace im {

// One-to-one message packets and notices.

// The answer to a sent message: its server time and id.
struct IMMsg : IMReceivedPacket {
    quint32 send_time = 0;
    quint64 msg_id = 0;
};

// A message from a peer.
struct IMSrvMsg : IMReceivedPacket, IMOfflineMsgExtra {
    quint8 msg_type = 0;
    quint64 sender_uid = 0;
    quint64 sender_multptid = 0;
    quint32 send_time = 0;
    quint64 ackid = 0; // acknowledged with sender and point; the key of repeats
    IMText msg_content;
    IMText sender_login_desc;
};

// A message the user sent from another of their points.
struct IMMultpointOwnMsg : IMReceivedPacket {
    quint8 msg_type = 0;
    quint64 sender_multptid = 0;
    quint64 receiver_uid = 0;
    quint32 send_time = 0;
    IMText msg_content;
    IMText sender_login_desc;
    quint64 msgid = 0;
};

// The answer to a sent file message.
struct IMMessage : IMReceivedPacket, IMOfflineMsgExtra {
    quint32 send_time = 0;
    quint64 msg_id = 0;
};

// A file-transfer message from a peer.
struct IMMessageArrive : IMReceivedPacket, IMOfflineMsgExtra {
    quint64 msgid = 0;
    quint32 time = 0;
    quint64 frd_uid = 0;
    quint64 frd_multpid = 0;
    IMText frd_multpt_desc;
    quint16 msg_type = 0; // 1001 offer, 1006 close, 1007 offline file
    quint8 method = 0;
    IMMessageContentPtr content; // absent for any other type
};

struct IMContactDesc {
    quint64 contact = 0;
    quint32 time = 0;
};

// Recent contacts.
struct IMContact : IMReceivedPacket {
    QList<IMContactDesc> contacts;
};

// One stored message of an offline-message page.
struct IMOfflineMsgDesc {
    quint64 msg_id = 0; // offline store id
    quint16 msg_cmd = 0;
    quint16 msg_content_size = 0;
    // The stored packet parsed (IMSrvMsg, IMMessage or IMMessageArrive, each adopting
    // IMOfflineMsgExtra); absent for any other command or a stored body that does not read.
    IMReceivedPacketPtr msg_content;
};

struct IMOfflineMsg : IMReceivedPacket {
    QList<IMOfflineMsgDesc> msgs;
};

// A nickname (30005) or signature (30010) change.
struct IMNickNotify : IMReceivedPacket {
    quint64 uid = 0;
    IMText value;
};

struct IMPictureNotify : IMReceivedPacket {
    quint64 frd_uid = 0;
    quint32 is_avatar = 0;
    quint32 sys_avatar = 0; // 0 when the user set a picture of their own
};

} // namespace im
