#pragma once

#include "devserver/im/detail/ClientRequests.h"
#include "devserver/im/detail/GroupHistory.h"
#include "devserver/im/detail/GroupKey.h"
#include "devserver/im/detail/OfflineStore.h"
#include "devserver/im/detail/RecentContacts.h"

#include <QByteArray>
#include <QList>

namespace devserver::im::detail {

// The bodies of the server's answers and pushes, written as the clients read them.
namespace ServerBodies {

// A point of presence as lists name it.
struct PointSummary {
    quint64 id = 0;
    QByteArray description;
};

// A user's presence: 0 and no points when offline.
struct PresenceRecord {
    quint64 uid = 0;
    quint16 status = 0;
    QByteArray statusName;
    QList<PointSummary> points;
};

// Who sent a message: user, point and the point's description.
struct Sender {
    quint64 uid = 0;
    quint64 point = 0;
    QByteArray description;
};

// The largest stored body an offline item can carry (its size is a u16).
inline constexpr qsizetype kMaxOfflineItemBytes = 0xFFFF;
// The largest group content block (its length is a u16).
inline constexpr qsizetype kMaxGroupBlockBytes = 0xFFFF;

// 117: the server's version.
QByteArray verifyCheckCodeAnswer(quint32 serverVersion);
// 36864: the user's points and the id of the one just logged in.
QByteArray multpointLoginAnswer(const QList<PointSummary>& points, quint64 myPoint);
// 67
QByteArray loginInfoAnswer(quint64 uid, const QString& address, quint32 loginTime, quint32 serverTime);
// 32 and 20480: the server's time and id of the message.
QByteArray messageAnswer(quint32 time, quint64 msgId);
// 31: a message from a peer.
QByteArray srvMsg(quint8 type, const Sender& sender, quint32 time, quint64 ackId, QByteArrayView content);
// 36868: a copy of the user's own message, sent from another point, for the user's other points.
QByteArray multpointOwnMsg(quint8 type, const Sender& sender, quint64 receiver, quint32 time,
                           QByteArrayView content, quint64 msgId);
// 20481: a file offered by a peer (content type 1007).
QByteArray messageArrive(quint64 msgId, quint32 time, const Sender& sender, quint8 method, const FileOffer& offer);
// 119: one page of stored packets, each with its store id and command word.
QByteArray offlinePage(const QList<StoredPacket>& items);
// 71: one page of recent contacts.
QByteArray contactPage(const QList<RecentContacts::Entry>& contacts);
// 51: one user's presence changed.
QByteArray statusChanged(quint64 uid, quint16 status, QByteArrayView statusName);
// 53 and 36878: presence records with their points.
QByteArray presenceRecords(const QList<PresenceRecord>& records);

// 65025, 65026 and refusals of group requests: the key alone.
QByteArray groupKeyOnly(const GroupKey& key);
// 65027: the group's newest id and the user's acknowledged id, per stream (this server keeps
// the group-message stream only).
QByteArray groupStartReceivingAnswer(const GroupKey& key, quint64 lastMsgId, quint64 ackedMsgId);
// 65088: the id and time given to a sent group message.
QByteArray groupSendAnswer(const GroupKey& key, quint64 msgId, quint32 time);
// 65344, 65346, 65348, 65350: group messages, each with its content block.
QByteArray groupMessages(const GroupKey& key, const QList<StoredGroupMessage>& messages);
// 65352: one group notice; notices carry no id.
QByteArray groupNotice(const GroupKey& key, quint16 noticeType, quint32 time, QByteArrayView block);
// 65360: a group's message to someone outside it, from a member's point, with its
// acknowledgement id.
QByteArray outsiderMessage(const GroupKey& key, quint64 sender, quint64 senderPoint, quint64 ackId, quint16 msgType,
                           quint32 time, QByteArrayView block);
// Content blocks of group messages: chat, headline and application texts; voice files.
QByteArray groupChatBlock(const Sender& sender, QByteArrayView content);
QByteArray groupFileBlock(const Sender& sender, const FileOffer& offer);

} // namespace ServerBodies

} // namespace devserver::im::detail
