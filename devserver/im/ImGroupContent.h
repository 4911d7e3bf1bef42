#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace devserver::im {

// The content blocks of group messages and notices, by message type, as clients read them:
// integers big-endian, texts and lists with a u16 count. A list longer than 65,535 ids is cut
// there, so its count always matches what follows.
namespace ImGroupContent {

// 0 chat, 2 headline, 100 application message: the sender, its point and the point's
// description, and the text.
QByteArray chat(quint64 sender, quint64 senderPoint, QByteArrayView senderDescription, QByteArrayView text);
// 10002: the group passed from one owner to another.
QByteArray groupTransferred(quint64 from, quint64 to);
// 10003: the change as text, without a count of its own (the block's length is its length).
QByteArray groupInfoChanged(QByteArrayView text);
// 10004: members who quit.
QByteArray usersQuit(const QList<quint64>& uids);
// 10005 members added, 10006 members removed: who did it, and whom.
QByteArray usersAdded(quint64 operatorUid, const QList<quint64>& uids);
// 10007: a request to approve: its approval type, the applicant's message, the applicants.
QByteArray toApprove(quint16 approvalType, QByteArrayView message, const QList<quint64>& uids);
// 10008: the decision: approval type, result (1 agreed, 0 refused), the reason, the applicants.
QByteArray approved(quint16 approvalType, quint8 result, QByteArrayView reason, const QList<quint64>& uids);

// 10009: roles given, each to a list of members.
struct RoleChange {
    quint16 role = 0;
    QList<quint64> uids;
};
QByteArray rolesUpdated(quint64 operatorUid, const QList<RoleChange>& roles);

} // namespace ImGroupContent

} // namespace devserver::im
