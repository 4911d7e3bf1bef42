// The builders of the group and public-service requests.
#include "im/net/IMOutPacketCreateManager.h"

#include "im/net/IMCommand.h"
#include "im/net/Parser.h"

namespace im {

namespace {

// What a start-receiving request asks for when the caller gives 0.
constexpr quint16 kDefaultOfflineMsgsCount = 88;

void appendOfflineMsgsCount(quint16 offlineMsgsCount, QByteArray& body)
{
    Parser::appendUInt16(offlineMsgsCount ? offlineMsgsCount : kDefaultOfflineMsgsCount, body);
}

} // namespace

IMOutPacket IMOutPacketCreateManager::createGroupPacket(quint16 cmd, const QString& gid, quint16 type) const
{
    IMOutPacket packet = create_IMOutPacket(cmd);
    Parser::appendNSString(gid, packet.rawData);
    Parser::appendUInt16(type, packet.rawData);
    return packet;
}

IMOutPacket IMOutPacketCreateManager::createGroupPacketWithId(quint16 cmd, const QString& gid, quint16 type,
                                                              quint64 id) const
{
    IMOutPacket packet = createGroupPacket(cmd, gid, type);
    Parser::appendUInt64(id, packet.rawData);
    return finished(std::move(packet));
}

IMOutPacket IMOutPacketCreateManager::createGroupPacketWithString(quint16 cmd, const QString& gid, quint16 type,
                                                                  const QString& text) const
{
    IMOutPacket packet = createGroupPacket(cmd, gid, type);
    Parser::appendNSString(text, packet.rawData);
    return finished(std::move(packet));
}

IMOutPacket IMOutPacketCreateManager::create_KQ_GROUP_CMD_C2N_LOGIN(const QString& gid, quint16 type) const
{
    return finished(createGroupPacket(KQ_GROUP_CMD_C2N_LOGIN, gid, type));
}

IMOutPacket IMOutPacketCreateManager::create_KQ_GROUP_CMD_C2N_LOGOUT(const QString& gid, quint16 type) const
{
    return finished(createGroupPacket(KQ_GROUP_CMD_C2N_LOGOUT, gid, type));
}

IMOutPacket IMOutPacketCreateManager::create_KQ_GROUP_CMD_C2N_START_RECEIVING_MSGS(const QString& gid, quint16 type,
                                                                                  quint16 offlineMsgsCount,
                                                                                  quint64 msgId) const
{
    IMOutPacket packet = createGroupPacket(KQ_GROUP_CMD_C2N_START_RECEIVING_MSGS, gid, type);
    appendOfflineMsgsCount(offlineMsgsCount, packet.rawData);
    if (msgId != 0)
        Parser::appendUInt64(msgId, packet.rawData);
    return finished(std::move(packet));
}

IMOutPacket IMOutPacketCreateManager::create_KQ_GROUP_CMD_C2N_MODIFY_GROUP_INFO(const QString& gid, quint16 type,
                                                                               const QString& modifyStr) const
{
    return createGroupPacketWithString(KQ_GROUP_CMD_C2N_MODIFY_GROUP_INFO, gid, type, modifyStr);
}

IMOutPacket IMOutPacketCreateManager::create_KQ_GROUP_CMD_C2N_DISMISS(const QString& gid, quint16 type) const
{
    return finished(createGroupPacket(KQ_GROUP_CMD_C2N_DISMISS, gid, type));
}

IMOutPacket IMOutPacketCreateManager::create_KQ_GROUP_CMD_C2N_QUIT(const QString& gid, quint16 type) const
{
    return finished(createGroupPacket(KQ_GROUP_CMD_C2N_QUIT, gid, type));
}

IMOutPacket IMOutPacketCreateManager::create_KQ_GROUP_CMD_C2N_JOIN(const QString& gid, quint16 type,
                                                                  const QString& authMsg) const
{
    return createGroupPacketWithString(KQ_GROUP_CMD_C2N_JOIN, gid, type, authMsg);
}

IMOutPacket IMOutPacketCreateManager::create_KQ_GROUP_CMD_C2N_ADD_MEMBER(const QString& gid, quint16 type,
                                                                        const QList<quint64>& frdUids) const
{
    IMOutPacket packet = createGroupPacket(KQ_GROUP_CMD_C2N_ADD_MEMBER, gid, type);
    Parser::appendUInt64List(frdUids, packet.rawData);
    Parser::appendNSString(QString(), packet.rawData);
    return finished(std::move(packet));
}

IMOutPacket IMOutPacketCreateManager::create_KQ_GROUP_CMD_C2N_APPROVE(const QString& gid, quint16 type,
                                                                     quint64 targetUid, quint16 approvalType,
                                                                     quint8 approvalResult,
                                                                     const QString& approvalMsg) const
{
    IMOutPacket packet = createGroupPacket(KQ_GROUP_CMD_C2N_APPROVE, gid, type);
    Parser::appendUInt64(targetUid, packet.rawData);
    Parser::appendUInt16(approvalType, packet.rawData);
    Parser::appendUInt8(approvalResult, packet.rawData);
    Parser::appendNSString(approvalMsg, packet.rawData);
    return finished(std::move(packet));
}

IMOutPacket IMOutPacketCreateManager::create_KQ_GROUP_CMD_C2N_REMOVE_MEMBER(const QString& gid, quint16 type,
                                                                           const QList<quint64>& frdUids) const
{
    IMOutPacket packet = createGroupPacket(KQ_GROUP_CMD_C2N_REMOVE_MEMBER, gid, type);
    Parser::appendUInt64List(frdUids, packet.rawData);
    return finished(std::move(packet));
}

IMOutPacket IMOutPacketCreateManager::create_KQ_GROUP_CMD_C2N_CHANGE_MEMBER_ROLE(const QString& gid, quint16 type,
                                                                                quint16 rolesCount, quint16 role,
                                                                                quint16 frdCount, quint64 uid) const
{
    IMOutPacket packet = createGroupPacket(KQ_GROUP_CMD_C2N_CHANGE_MEMBER_ROLE, gid, type);
    Parser::appendUInt16(rolesCount, packet.rawData);
    Parser::appendUInt16(role, packet.rawData);
    Parser::appendUInt16(frdCount, packet.rawData);
    Parser::appendUInt64(uid, packet.rawData);
    return finished(std::move(packet));
}

IMOutPacket IMOutPacketCreateManager::create_KQ_GROUP_CMD_C2N_SEND_MSG(const QString& gid, quint16 type,
                                                                      quint16 msgType, const QString& msgData) const
{
    IMOutPacket packet = createGroupPacket(KQ_GROUP_CMD_C2N_SEND_MSG, gid, type);
    Parser::appendUInt16(msgType, packet.rawData);
    Parser::appendNSString(msgData, packet.rawData);
    return finished(std::move(packet));
}

IMOutPacket IMOutPacketCreateManager::create_KQ_GROUP_CMD_C2N_SEND_MSG(const QString& gid, quint16 type,
                                                                      const QString& sessionId,
                                                                      const QString& fileName, quint64 fileSize,
                                                                      const QString& fileOwner,
                                                                      const QString& fileKey,
                                                                      const QString& autioDuration) const
{
    IMOutPacket packet = createGroupPacket(KQ_GROUP_CMD_C2N_SEND_MSG, gid, type);
    QByteArray& body = packet.rawData;
    Parser::appendUInt16(1, body); // a file
    appendFileOffer(sessionId, fileName, fileSize, fileOwner, fileKey, autioDuration, body);
    return finished(std::move(packet));
}

IMOutPacket IMOutPacketCreateManager::create_KQ_GROUP_CMD_C2N_ACK_MSG(const QString& gid, quint16 type,
                                                                     quint64 msgId) const
{
    return createGroupPacketWithId(KQ_GROUP_CMD_C2N_ACK_MSG, gid, type, msgId);
}

IMOutPacket IMOutPacketCreateManager::create_KQ_GROUP_CMD_C2N_ACK_SYSMSG(const QString& gid, quint16 type,
                                                                        quint64 msgId) const
{
    return createGroupPacketWithId(KQ_GROUP_CMD_C2N_ACK_SYSMSG, gid, type, msgId);
}

IMOutPacket IMOutPacketCreateManager::create_KQ_GROUP_CMD_C2N_ACK_PRIVMSG(const QString& gid, quint16 type,
                                                                         quint64 msgId) const
{
    return createGroupPacketWithId(KQ_GROUP_CMD_C2N_ACK_PRIVMSG, gid, type, msgId);
}

IMOutPacket IMOutPacketCreateManager::create_KQ_GROUP_CMD_C2N_ACK_PRIVSYSMSG(const QString& gid, quint16 type,
                                                                            quint64 msgId) const
{
    return createGroupPacketWithId(KQ_GROUP_CMD_C2N_ACK_PRIVSYSMSG, gid, type, msgId);
}

IMOutPacket IMOutPacketCreateManager::create_KQ_GROUP_CMD_C2N_ACK_OUTSIDER_MSG(const QString& gid, quint16 type,
                                                                              quint64 frdUid, quint64 frdMultptid,
                                                                              quint64 ackId) const
{
    IMOutPacket packet = createGroupPacket(KQ_GROUP_CMD_C2N_ACK_OUTSIDER_MSG, gid, type);
    appendPointAck(frdUid, frdMultptid, ackId, packet.rawData);
    return finished(std::move(packet));
}

IMOutPacket IMOutPacketCreateManager::create_KQ_GROUP_CMD_N2C_ALIVE_CHECK(const QString& gid, quint16 type) const
{
    return finished(createGroupPacket(KQ_GROUP_CMD_N2C_ALIVE_CHECK, gid, type));
}

IMOutPacket IMOutPacketCreateManager::create_KQ_GROUP_CMD_C2N_PSP_SUBSCRIBE(const QString& gid, quint16 type) const
{
    return finished(createGroupPacket(KQ_GROUP_CMD_C2N_PSP_SUBSCRIBE, gid, type));
}

IMOutPacket IMOutPacketCreateManager::create_KQ_GROUP_CMD_C2N_PSP_UNSUBSCRIBE(const QString& gid, quint16 type) const
{
    return finished(createGroupPacket(KQ_GROUP_CMD_C2N_PSP_UNSUBSCRIBE, gid, type));
}

IMOutPacket IMOutPacketCreateManager::create_KQ_GROUP_CMD_C2N_PSP_LOGIN(const QString& gid, quint16 type) const
{
    return finished(createGroupPacket(KQ_GROUP_CMD_C2N_PSP_LOGIN, gid, type));
}

IMOutPacket IMOutPacketCreateManager::create_KQ_GROUP_CMD_C2N_PSP_LOGOUT(const QString& gid, quint16 type) const
{
    return finished(createGroupPacket(KQ_GROUP_CMD_C2N_PSP_LOGOUT, gid, type));
}

IMOutPacket IMOutPacketCreateManager::create_KQ_GROUP_CMD_C2N_PSP_START_RECEIVING(const QString& gid, quint16 type,
                                                                                 quint16 offlineMsgsCount) const
{
    IMOutPacket packet = createGroupPacket(KQ_GROUP_CMD_C2N_PSP_START_RECEIVING, gid, type);
    appendOfflineMsgsCount(offlineMsgsCount, packet.rawData);
    return finished(std::move(packet));
}

IMOutPacket IMOutPacketCreateManager::create_KQ_GROUP_CMD_C2N_PSP_REPLYMSG(const QString& gid, quint16 type,
                                                                          const QString& msg) const
{
    return createGroupPacketWithString(KQ_GROUP_CMD_C2N_PSP_REPLYMSG, gid, type, msg);
}

IMOutPacket IMOutPacketCreateManager::create_KQ_GROUP_CMD_C2N_PSP_ACK_APPMSG(const QString& gid, quint16 type,
                                                                            quint64 msgId) const
{
    return createGroupPacketWithId(KQ_GROUP_CMD_C2N_PSP_ACK_APPMSG, gid, type, msgId);
}

IMOutPacket IMOutPacketCreateManager::create_KQ_GROUP_CMD_C2N_PSP_ACK_USERMSG(const QString& gid, quint16 type,
                                                                             quint64 msgId) const
{
    return createGroupPacketWithId(KQ_GROUP_CMD_C2N_PSP_ACK_USERMSG, gid, type, msgId);
}

} // namespace im
