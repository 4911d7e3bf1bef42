#pragma once

#include "im/net/IMLBSPacket.h"
#include "im/net/IMOutPacket.h"

#include <QList>
#include <QString>

#include <optional>

namespace im {

// The one factory of outgoing IM packets: a builder per command the client sends, each
// answering the finished packet (header with a new sequence number and the current user's id,
// body, length). It holds no state and knows nothing of sockets; builders may run on any
// thread. Values that belong to other modules (the session id, presence, the unit) are the
// caller's arguments.
//
// Strings are UTF-8 with a u16 byte count and lists carry a u16 count; a longer text or list is
// cut to what the count can say (Parser), with a warning.
class IMOutPacketCreateManager {
public:
    static IMOutPacketCreateManager& sharedManager();

    // A packet of that command with a new sequence number, the header written, no body yet.
    IMOutPacket create_IMOutPacket(quint16 cmd) const;
    // The same with the given sequence number; the counter is not touched.
    IMOutPacket create_IMOutPacket(quint16 cmd, quint32 seq) const;

    // Base commands.
    IMOutPacket create_KQ_LOGOUT() const;
    // `statusDesc`: the localised name of the current user's presence status.
    IMOutPacket create_KQ_CHANGE_STATUS(const QString& statusDesc) const;
    IMOutPacket create_KQ_KEEPALIVE() const;
    IMOutPacket create_KQ_MSG(quint8 msgType, quint64 frdUid, const QString& msgContent) const;
    IMOutPacket create_KQ_GET_LOGININFO(quint64 uid) const;
    // An empty token clears the one the server holds; `apnsId` is the product's push id.
    IMOutPacket create_KQ_SET_APNS(const QString& token, quint16 apnsId) const;
    // Recent contacts of the last 15 days (from the shared clock's now), at most 30.
    IMOutPacket create_KQ_GET_CONTACT() const;
    // The session check: the session id, and the key data only when there is some and the
    // configuration has messages encrypted.
    IMOutPacket create_KQ_VERIFY_CHECKCODE(const QString& sid, const QByteArray& keyData, bool messageCrypted) const;
    // Offline messages after the newest one already stored (its store id), or all without one.
    IMOutPacket create_KQ_GET_OFFLINEMSG(std::optional<quint64> lastOfflineMsgId) const;
    // A voice or file message to a peer, left on the file server.
    IMOutPacket create_KQ_MESSAGE(quint64 frdUid, const QString& sessionId, const QString& fileName, quint64 fileSize,
                                  const QString& fileOwner, const QString& fileKey, const QString& fileInfo) const;
    IMOutPacket create_KQ_OFFLINEMSG_ACK(quint64 omsId) const;
    IMOutPacket create_KQ_NICK_NOTIFY(const QString& nickname) const;
    IMOutPacket create_KQ_PERSONAL_SIGN_NOTIFY(const QString& signature) const;
    // `avatar` 1 when the user changed the picture; `sysAvatar` 0 for a picture of their own.
    IMOutPacket create_KQ_PICTURE_NOTIFY(quint32 avatar, quint32 sysAvatar) const;
    IMOutPacket create_KQ_OFFLINEMSG_ACK_ONE(quint64 omsId) const;

    // Multi-device commands. The login carries the sequence number of the session check's
    // answer; `multipointDesc` is the product's description of this kind of point.
    IMOutPacket create_KQ_MULTPOINT_LOGIN(quint32 seq, quint16 status, const QString& statusDesc,
                                          const QString& multipointDesc, quint32 unitId) const;
    IMOutPacket create_KQ_MULTPOINT_SUBSCRIBE_FRDS_ONLINE(const QList<quint64>& uids) const;
    IMOutPacket create_KQ_MULTPOINT_MSG_ACK(quint64 frdUid, quint64 frdMultptid, quint64 ackId) const;
    IMOutPacket create_KQ_MULTPOINT_MSG_ACK_ONE(quint64 frdUid, quint64 frdMultptid, quint64 ackId) const;
    IMOutPacket create_KQ_MULTPOINT_GET_LIST(const QList<quint64>& uids) const;

    // Group requests: each starts with the group id and the IM group type.
    IMOutPacket create_KQ_GROUP_CMD_C2N_LOGIN(const QString& gid, quint16 type) const;
    IMOutPacket create_KQ_GROUP_CMD_C2N_LOGOUT(const QString& gid, quint16 type) const;
    // An offline count of 0 asks for 88; a last message id of 0 is left out.
    IMOutPacket create_KQ_GROUP_CMD_C2N_START_RECEIVING_MSGS(const QString& gid, quint16 type,
                                                             quint16 offlineMsgsCount, quint64 msgId) const;
    IMOutPacket create_KQ_GROUP_CMD_C2N_MODIFY_GROUP_INFO(const QString& gid, quint16 type,
                                                          const QString& modifyStr) const;
    IMOutPacket create_KQ_GROUP_CMD_C2N_DISMISS(const QString& gid, quint16 type) const;
    IMOutPacket create_KQ_GROUP_CMD_C2N_QUIT(const QString& gid, quint16 type) const;
    IMOutPacket create_KQ_GROUP_CMD_C2N_JOIN(const QString& gid, quint16 type, const QString& authMsg) const;
    IMOutPacket create_KQ_GROUP_CMD_C2N_ADD_MEMBER(const QString& gid, quint16 type, const QList<quint64>& frdUids) const;
    IMOutPacket create_KQ_GROUP_CMD_C2N_APPROVE(const QString& gid, quint16 type, quint64 targetUid,
                                                quint16 approvalType, quint8 approvalResult,
                                                const QString& approvalMsg) const;
    IMOutPacket create_KQ_GROUP_CMD_C2N_REMOVE_MEMBER(const QString& gid, quint16 type,
                                                      const QList<quint64>& frdUids) const;
    IMOutPacket create_KQ_GROUP_CMD_C2N_CHANGE_MEMBER_ROLE(const QString& gid, quint16 type, quint16 rolesCount,
                                                           quint16 role, quint16 frdCount, quint64 uid) const;
    // A group message of a content type with its data.
    IMOutPacket create_KQ_GROUP_CMD_C2N_SEND_MSG(const QString& gid, quint16 type, quint16 msgType,
                                                 const QString& msgData) const;
    // A voice message to the group, left on the file server.
    IMOutPacket create_KQ_GROUP_CMD_C2N_SEND_MSG(const QString& gid, quint16 type, const QString& sessionId,
                                                 const QString& fileName, quint64 fileSize, const QString& fileOwner,
                                                 const QString& fileKey, const QString& autioDuration) const;
    IMOutPacket create_KQ_GROUP_CMD_C2N_ACK_MSG(const QString& gid, quint16 type, quint64 msgId) const;
    IMOutPacket create_KQ_GROUP_CMD_C2N_ACK_SYSMSG(const QString& gid, quint16 type, quint64 msgId) const;
    IMOutPacket create_KQ_GROUP_CMD_C2N_ACK_PRIVMSG(const QString& gid, quint16 type, quint64 msgId) const;
    IMOutPacket create_KQ_GROUP_CMD_C2N_ACK_PRIVSYSMSG(const QString& gid, quint16 type, quint64 msgId) const;
    IMOutPacket create_KQ_GROUP_CMD_C2N_ACK_OUTSIDER_MSG(const QString& gid, quint16 type, quint64 frdUid,
                                                         quint64 frdMultptid, quint64 ackId) const;
    // The answer to the server's alive check of a group.
    IMOutPacket create_KQ_GROUP_CMD_N2C_ALIVE_CHECK(const QString& gid, quint16 type) const;

    // Public-service requests: each starts with the account id and its type.
    IMOutPacket create_KQ_GROUP_CMD_C2N_PSP_SUBSCRIBE(const QString& gid, quint16 type) const;
    IMOutPacket create_KQ_GROUP_CMD_C2N_PSP_UNSUBSCRIBE(const QString& gid, quint16 type) const;
    IMOutPacket create_KQ_GROUP_CMD_C2N_PSP_LOGIN(const QString& gid, quint16 type) const;
    IMOutPacket create_KQ_GROUP_CMD_C2N_PSP_LOGOUT(const QString& gid, quint16 type) const;
    // An offline count of 0 asks for 88.
    IMOutPacket create_KQ_GROUP_CMD_C2N_PSP_START_RECEIVING(const QString& gid, quint16 type,
                                                            quint16 offlineMsgsCount) const;
    IMOutPacket create_KQ_GROUP_CMD_C2N_PSP_REPLYMSG(const QString& gid, quint16 type, const QString& msg) const;
    IMOutPacket create_KQ_GROUP_CMD_C2N_PSP_ACK_APPMSG(const QString& gid, quint16 type, quint64 msgId) const;
    IMOutPacket create_KQ_GROUP_CMD_C2N_PSP_ACK_USERMSG(const QString& gid, quint16 type, quint64 msgId) const;

    // The server lookup's request (no IM sequence number).
    IMLBSOutPacket create_IMLBSOutPacket() const;

private:
    IMOutPacketCreateManager() = default;

    // A packet of a group or public-service command with the group id and type written.
    IMOutPacket createGroupPacket(quint16 cmd, const QString& gid, quint16 type) const;
    // A group or public-service packet whose body after the prefix is one u64.
    IMOutPacket createGroupPacketWithId(quint16 cmd, const QString& gid, quint16 type, quint64 id) const;
    // A group or public-service packet whose body after the prefix is one string.
    IMOutPacket createGroupPacketWithString(quint16 cmd, const QString& gid, quint16 type, const QString& text) const;
    IMOutPacket createWithUInt64(quint16 cmd, quint64 value) const;
    IMOutPacket createWithString(quint16 cmd, const QString& text) const;
    IMOutPacket createPointAck(quint16 cmd, quint64 frdUid, quint64 frdMultptid, quint64 ackId) const;
    IMOutPacket createUidList(quint16 cmd, const QList<quint64>& uids) const;
    // The acknowledged message's sender, the sender's point and the acknowledgement id.
    static void appendPointAck(quint64 frdUid, quint64 frdMultptid, quint64 ackId, QByteArray& body);
    // A file offered from the file server, as a one-to-one file message and a group's voice
    // message carry it (no hash; `fileInfo` is a voice message's duration).
    static void appendFileOffer(const QString& sessionId, const QString& fileName, quint64 fileSize,
                                const QString& fileOwner, const QString& fileKey, const QString& fileInfo,
                                QByteArray& body);
    // Resets the length to the body written and hands the packet on.
    static IMOutPacket finished(IMOutPacket packet);
};

} // namespace im
