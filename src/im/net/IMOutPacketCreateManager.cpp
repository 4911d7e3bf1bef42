#include "im/net/IMOutPacketCreateManager.h"

#include "im/net/IMCommand.h"
#include "im/net/IMCurrentUser.h"
#include "im/net/IMSequence.h"
#include "im/net/Parser.h"

#include "platform/Clock.h"

namespace im {

namespace {

// The recent-contact request covers this many seconds back from now and asks for so many.
constexpr quint32 kRecentContactSpan = 15 * 24 * 3600;
constexpr quint32 kRecentContactCount = 30;

} // namespace

IMOutPacketCreateManager& IMOutPacketCreateManager::sharedManager()
{
    static IMOutPacketCreateManager instance;
    return instance;
}

IMOutPacket IMOutPacketCreateManager::create_IMOutPacket(quint16 cmd) const
{
    return create_IMOutPacket(cmd, IMSequence::next());
}

IMOutPacket IMOutPacketCreateManager::create_IMOutPacket(quint16 cmd, quint32 seq) const
{
    IMOutPacket packet;
    packet.header.dwFlag = IMPacketHeader::kFlag;
    packet.header.qwUin = IMCurrentUser::uid();
    packet.header.wCmd = cmd;
    packet.header.dwSeq = seq;
    packet.header.appendTo(packet.rawData);
    return packet;
}

IMOutPacket IMOutPacketCreateManager::finished(IMOutPacket packet)
{
    packet.resetHeader_dwLength();
    return packet;
}

IMOutPacket IMOutPacketCreateManager::createWithUInt64(quint16 cmd, quint64 value) const
{
    IMOutPacket packet = create_IMOutPacket(cmd);
    Parser::appendUInt64(value, packet.rawData);
    return finished(std::move(packet));
}

IMOutPacket IMOutPacketCreateManager::createWithString(quint16 cmd, const QString& text) const
{
    IMOutPacket packet = create_IMOutPacket(cmd);
    Parser::appendNSString(text, packet.rawData);
    return finished(std::move(packet));
}

IMOutPacket IMOutPacketCreateManager::createPointAck(quint16 cmd, quint64 frdUid, quint64 frdMultptid,
                                                     quint64 ackId) const
{
    IMOutPacket packet = create_IMOutPacket(cmd);
    appendPointAck(frdUid, frdMultptid, ackId, packet.rawData);
    return finished(std::move(packet));
}

void IMOutPacketCreateManager::appendPointAck(quint64 frdUid, quint64 frdMultptid, quint64 ackId, QByteArray& body)
{
    Parser::appendUInt64(frdUid, body);
    Parser::appendUInt64(frdMultptid, body);
    Parser::appendUInt64(ackId, body);
}

void IMOutPacketCreateManager::appendFileOffer(const QString& sessionId, const QString& fileName, quint64 fileSize,
                                               const QString& fileOwner, const QString& fileKey,
                                               const QString& fileInfo, QByteArray& body)
{
    Parser::appendNSString(sessionId, body);
    Parser::appendUInt8(3, body);
    Parser::appendUInt8(0, body);
    Parser::appendNSString(fileName, body);
    Parser::appendUInt64(fileSize, body);
    Parser::appendNSString(QString(), body); // no hash
    Parser::appendNSString(fileOwner, body);
    Parser::appendNSString(fileKey, body);
    Parser::appendNSString(fileInfo, body);
}

IMOutPacket IMOutPacketCreateManager::createUidList(quint16 cmd, const QList<quint64>& uids) const
{
    IMOutPacket packet = create_IMOutPacket(cmd);
    Parser::appendUInt64List(uids, packet.rawData);
    return finished(std::move(packet));
}

IMOutPacket IMOutPacketCreateManager::create_KQ_LOGOUT() const
{
    return finished(create_IMOutPacket(KQ_LOGOUT));
}

IMOutPacket IMOutPacketCreateManager::create_KQ_CHANGE_STATUS(const QString& statusDesc) const
{
    IMOutPacket packet = create_IMOutPacket(KQ_CHANGE_STATUS);
    Parser::appendUInt16(1, packet.rawData);
    Parser::appendNSString(statusDesc, packet.rawData);
    return finished(std::move(packet));
}

IMOutPacket IMOutPacketCreateManager::create_KQ_KEEPALIVE() const
{
    return finished(create_IMOutPacket(KQ_KEEPALIVE));
}

IMOutPacket IMOutPacketCreateManager::create_KQ_MSG(quint8 msgType, quint64 frdUid, const QString& msgContent) const
{
    IMOutPacket packet = create_IMOutPacket(KQ_MSG);
    Parser::appendUInt8(msgType, packet.rawData);
    Parser::appendUInt64(frdUid, packet.rawData);
    Parser::appendNSString(msgContent, packet.rawData);
    return finished(std::move(packet));
}

IMOutPacket IMOutPacketCreateManager::create_KQ_GET_LOGININFO(quint64 uid) const
{
    return createWithUInt64(KQ_GET_LOGININFO, uid);
}

IMOutPacket IMOutPacketCreateManager::create_KQ_SET_APNS(const QString& token, quint16 apnsId) const
{
    IMOutPacket packet = create_IMOutPacket(KQ_SET_APNS);
    Parser::appendNSString(token, packet.rawData);
    Parser::appendUInt16(apnsId, packet.rawData);
    return finished(std::move(packet));
}

IMOutPacket IMOutPacketCreateManager::create_KQ_GET_CONTACT() const
{
    IMOutPacket packet = create_IMOutPacket(KQ_GET_CONTACT);
    const auto now = quint32(platform::Clock::shared().now().toSecsSinceEpoch());
    Parser::appendUInt32(now - kRecentContactSpan, packet.rawData);
    Parser::appendUInt32(kRecentContactCount, packet.rawData);
    return finished(std::move(packet));
}

IMOutPacket IMOutPacketCreateManager::create_KQ_VERIFY_CHECKCODE(const QString& sid, const QByteArray& keyData,
                                                                 bool messageCrypted) const
{
    IMOutPacket packet = create_IMOutPacket(KQ_VERIFY_CHECKCODE);
    Parser::appendNSString(sid, packet.rawData);
    if (!keyData.isEmpty() && messageCrypted) {
        Parser::appendUInt32(0, packet.rawData);
        Parser::appendUInt8(1, packet.rawData);
        Parser::appendNSString(QString::fromUtf8(keyData), packet.rawData);
    }
    return finished(std::move(packet));
}

IMOutPacket IMOutPacketCreateManager::create_KQ_GET_OFFLINEMSG(std::optional<quint64> lastOfflineMsgId) const
{
    IMOutPacket packet = create_IMOutPacket(KQ_GET_OFFLINEMSG);
    if (lastOfflineMsgId)
        Parser::appendUInt64(*lastOfflineMsgId, packet.rawData);
    return finished(std::move(packet));
}

IMOutPacket IMOutPacketCreateManager::create_KQ_MESSAGE(quint64 frdUid, const QString& sessionId,
                                                        const QString& fileName, quint64 fileSize,
                                                        const QString& fileOwner, const QString& fileKey,
                                                        const QString& fileInfo) const
{
    IMOutPacket packet = create_IMOutPacket(KQ_MESSAGE);
    QByteArray& body = packet.rawData;
    Parser::appendUInt64(frdUid, body);
    Parser::appendUInt64(0, body);
    Parser::appendUInt16(1007, body); // an offline file
    Parser::appendUInt8(5, body);
    appendFileOffer(sessionId, fileName, fileSize, fileOwner, fileKey, fileInfo, body);
    return finished(std::move(packet));
}

IMOutPacket IMOutPacketCreateManager::create_KQ_OFFLINEMSG_ACK(quint64 omsId) const
{
    return createWithUInt64(KQ_OFFLINEMSG_ACK, omsId);
}

IMOutPacket IMOutPacketCreateManager::create_KQ_NICK_NOTIFY(const QString& nickname) const
{
    return createWithString(KQ_NICK_NOTIFY, nickname);
}

IMOutPacket IMOutPacketCreateManager::create_KQ_PERSONAL_SIGN_NOTIFY(const QString& signature) const
{
    return createWithString(KQ_PERSONAL_SIGN_NOTIFY, signature);
}

IMOutPacket IMOutPacketCreateManager::create_KQ_PICTURE_NOTIFY(quint32 avatar, quint32 sysAvatar) const
{
    IMOutPacket packet = create_IMOutPacket(KQ_PICTURE_NOTIFY);
    Parser::appendUInt32(avatar, packet.rawData);
    Parser::appendUInt32(sysAvatar, packet.rawData);
    return finished(std::move(packet));
}

IMOutPacket IMOutPacketCreateManager::create_KQ_OFFLINEMSG_ACK_ONE(quint64 omsId) const
{
    return createWithUInt64(KQ_OFFLINEMSG_ACK_ONE, omsId);
}

IMOutPacket IMOutPacketCreateManager::create_KQ_MULTPOINT_LOGIN(quint32 seq, quint16 status, const QString& statusDesc,
                                                                const QString& multipointDesc, quint32 unitId) const
{
    IMOutPacket packet = create_IMOutPacket(KQ_MULTPOINT_LOGIN, seq);
    QByteArray& body = packet.rawData;
    Parser::appendUInt16(status, body);
    Parser::appendNSString(statusDesc, body);
    Parser::appendUInt8(1, body);
    Parser::appendNSString(multipointDesc, body);
    Parser::appendUInt16(5, body);
    Parser::appendUInt32(unitId, body);
    Parser::appendUInt8(1, body);
    return finished(std::move(packet));
}

IMOutPacket IMOutPacketCreateManager::create_KQ_MULTPOINT_SUBSCRIBE_FRDS_ONLINE(const QList<quint64>& uids) const
{
    return createUidList(KQ_MULTPOINT_SUBSCRIBE_FRDS_ONLINE, uids);
}

IMOutPacket IMOutPacketCreateManager::create_KQ_MULTPOINT_MSG_ACK(quint64 frdUid, quint64 frdMultptid,
                                                                  quint64 ackId) const
{
    return createPointAck(KQ_MULTPOINT_MSG_ACK, frdUid, frdMultptid, ackId);
}

IMOutPacket IMOutPacketCreateManager::create_KQ_MULTPOINT_MSG_ACK_ONE(quint64 frdUid, quint64 frdMultptid,
                                                                      quint64 ackId) const
{
    return createPointAck(KQ_MULTPOINT_MSG_ACK_ONE, frdUid, frdMultptid, ackId);
}

IMOutPacket IMOutPacketCreateManager::create_KQ_MULTPOINT_GET_LIST(const QList<quint64>& uids) const
{
    return createUidList(KQ_MULTPOINT_GET_LIST, uids);
}

IMLBSOutPacket IMOutPacketCreateManager::create_IMLBSOutPacket() const
{
    IMLBSOutPacket packet;
    packet.header.appendTo(packet.rawData);
    return packet;
}

} // namespace im
