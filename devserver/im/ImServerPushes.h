#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace devserver::im {

// What the IM server's test controls push to a user, standing in for the parts of the firm's
// service that start messages of their own (relation requests, group administration).

// A server message (31) as if a peer or the service sent it: any message type (0 and 10 chat,
// 1, 3 and 65 system messages, 197 JSON notices, ...). A live message goes to the points
// logged in and is not kept; a kept one with a tag is told to the kept-message observer
// (ImKeptMessageObserver) as it is kept and acknowledged.
struct ImServerMessage {
    quint8 type = 0;
    quint64 sender = 0;
    quint64 senderPoint = 0;
    QByteArray senderDescription;
    QByteArray content;
    bool live = false;
    quint64 tag = 0;
};

// A copy of a message the user sent from another point (36868), for the user's other points:
// every point but `senderPoint` (0: every point). Live only, as such copies are.
struct ImOwnMessageCopy {
    quint8 type = 100;
    quint64 receiver = 0;
    quint64 senderPoint = 0;
    QByteArray senderDescription;
    QByteArray content;
};

// One message or notice of a group: a system message (65346), a private message (65348), a
// private system message (65350), a notice (65352) or a message to someone outside the group
// (65360, which alone carries a sender and its point). `content` is the content block of the
// message type (ImGroupContent writes the usual ones).
struct ImGroupPacket {
    static constexpr quint16 kSystemMessage = 65346;
    static constexpr quint16 kPrivateMessage = 65348;
    static constexpr quint16 kPrivateSystemMessage = 65350;
    static constexpr quint16 kNotice = 65352;
    static constexpr quint16 kOutsiderMessage = 65360;

    quint16 command = kSystemMessage;
    QString gid;
    quint16 groupType = 0;
    quint16 msgType = 0;
    QByteArray content;
    quint64 sender = 0;      // 65360 only
    quint64 senderPoint = 0; // 65360 only

    static constexpr bool isPushedCommand(quint16 command)
    {
        return command == kSystemMessage || command == kPrivateMessage || command == kPrivateSystemMessage
               || command == kNotice || command == kOutsiderMessage;
    }
};

// A message posted into a group's history as if a member sent it (65088), for the platform's
// application messages (type 100): kept in the group's history for 65027 and pushed as 65344
// to every point logged in to the group.
struct ImGroupMessage {
    QString gid;
    quint16 groupType = 0;
    quint16 msgType = 100;
    quint64 sender = 0;
    quint64 senderPoint = 0;
    QByteArray senderDescription;
    QByteArray text;
};

// A user asks to join a group; the group's owner decides (65062). `approvalType` travels with
// the request to the owner and back with the result: 0 is a request to join.
struct ImJoinRequest {
    quint64 applicant = 0;
    QString gid;
    quint16 groupType = 0;
    quint16 approvalType = 0;
    QByteArray message;
};

} // namespace devserver::im
