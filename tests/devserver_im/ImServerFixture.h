#pragma once

#include "ImTestClient.h"

#include "devserver/im/ImServer.h"
#include "devserver/im/InMemoryImAccounts.h"
#include "devserver/im/InMemoryPublicAccounts.h"

#include <gtest/gtest.h>

#include <memory>

// Command words and statuses the tests speak, written out here rather than taken from the
// server's code.
namespace cmd {
inline constexpr quint16 Logout = 9, ChangeStatus = 16, KeepAlive = 17, SrvMsg = 31, Msg = 32, ExistUin = 33,
                         StatusChanged = 51, StatusChangeEx = 53, GetLoginInfo = 67, SetApns = 68, GetContact = 71,
                         Verify = 117, GetOffline = 119, Message = 20480, MessageArrive = 20481,
                         OfflineAck = 30001, OfflineAckOne = 30030, PointLogin = 36864, Subscribe = 36867,
                         OwnMsg = 36868, PointAck = 36869, PointAckOne = 36877, GetList = 36878,
                         GroupLogin = 65025, GroupLogout = 65026, GroupStart = 65027, GroupSend = 65088,
                         GroupAck = 65089, GroupMsg = 65344, GroupApprove = 65062, GroupAckSys = 65091,
                         GroupAckPrivMsg = 65093, GroupAckPrivSys = 65095, GroupAckOutsider = 65105,
                         GroupSysMsg = 65346, GroupPrivMsg = 65348, GroupPrivSysMsg = 65350, GroupNotice = 65352,
                         GroupOutsider = 65360;
// Group management.
inline constexpr quint16 GroupModify = 65056, GroupDismiss = 65057, GroupQuit = 65058, GroupJoin = 65060,
                         GroupAddMember = 65061, GroupRemoveMember = 65063, GroupChangeRole = 65064,
                         GroupAliveCheck = 65281;
inline constexpr quint16 PspSubscribe = 65137, PspUnsubscribe = 65138, PspLogin = 65139, PspLogout = 65140,
                         PspStart = 65141, PspReply = 65142, PspAckApp = 65143, PspAckUser = 65144, PspAppMsg = 65393,
                         PspUserMsg = 65394, PspSubscribed = 65395, PspUnsubscribed = 65396;
}

// An IM server on a free port with users 1001 to 1005, each with the session "sid-<uid>", the
// group "g1" (type 0) of 1001, 1002, 1003 and 1004, owned by 1001, and the public-service
// account "3000001" (type 40) that 1001 and 1002 follow.
class ImServerTest : public ::testing::Test {
protected:
    static constexpr quint64 kAlice = 1001, kBob = 1002, kCarol = 1003, kDave = 1004, kErin = 1005;
    static inline const QByteArray kPhone = "113|iPhone|17.0|1.0|tovane";
    static inline const QByteArray kPc = "112|Linux|6.1|1.0|tovane";
    static inline const QString kGroup = QStringLiteral("g1");
    static inline const QString kAccount = QStringLiteral("3000001");

    void SetUp() override;
    // Starts the server with the options (SetUp starts it with the defaults).
    void restart(const devserver::im::ImServerOptions& options);

    static QString sidOf(quint64 uid) { return QStringLiteral("sid-%1").arg(uid); }
    // A connected client of that user, not logged in.
    std::unique_ptr<ImTestClient> connected(quint64 uid);
    // A client of that user logged in as a point with the description.
    std::unique_ptr<ImTestClient> loggedIn(quint64 uid, const QByteArray& description = kPhone);

    std::shared_ptr<devserver::im::InMemoryImAccounts> accounts;
    std::shared_ptr<devserver::im::InMemoryPublicAccounts> publicAccounts;
    std::unique_ptr<devserver::im::ImServer> server;
};

// Bodies the tests send and read.
namespace bodies {
QByteArray msg(quint64 peer, const QByteArray& text, quint8 type = 0);
QByteArray pointAck(quint64 sender, quint64 senderPoint, quint64 ackId);
QByteArray offlineAck(quint64 omsId);
QByteArray groupKey(const QString& gid, quint16 type = 0);
QByteArray groupText(const QString& gid, const QByteArray& text);

// A pushed one-to-one message (31).
struct SrvMsg {
    quint8 type = 0;
    quint64 sender = 0;
    quint64 senderPoint = 0;
    quint32 time = 0;
    quint64 ackId = 0;
    QByteArray content;
    QByteArray senderDescription;
};
std::optional<SrvMsg> readSrvMsg(const QByteArray& body);
// The answer to 32 and 20480: server time and message id.
std::optional<std::pair<quint32, quint64>> readMessageAnswer(const QByteArray& body);

// One group message or notice pushed to a user (65346, 65348, 65350, 65352, 65360): the group,
// the id it carries (the message id; an outsider message's acknowledgement id; 0 for a
// notice), the message type, time and content block, and an outsider message's sender.
struct GroupItem {
    QString gid;
    quint16 groupType = 0;
    quint64 id = 0;
    quint16 msgType = 0;
    quint32 time = 0;
    QByteArray block;
    quint64 sender = 0;
    quint64 senderPoint = 0;
};
// Nothing unless the body holds exactly one item and nothing more.
std::optional<GroupItem> readGroupItem(quint16 command, const QByteArray& body);
} // namespace bodies
