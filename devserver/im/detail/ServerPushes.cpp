#include "devserver/im/detail/ServerPushes.h"

#include "devserver/im/detail/ImCommand.h"
#include "devserver/im/detail/ImConnection.h"
#include "devserver/im/detail/ImContext.h"
#include "devserver/im/detail/MessageCommands.h"

#include "platform/Log.h"

namespace devserver::im::detail {

void ServerPushes::serverMessage(quint64 uid, const ImServerMessage& message)
{
    const quint32 time = m_context.now();
    const quint64 msgId = m_context.messageIds.next();
    const QByteArray body = ServerBodies::srvMsg(
        message.type, {message.sender, message.senderPoint, message.senderDescription}, time, msgId, message.content);
    // Typing notices are live only, whoever sends them. Kept before it is pushed, so a client
    // that has it finds it kept (and counted on the acknowledgement board).
    const bool kept = !message.live && message.type != MessageCommands::kTypingNotice;
    if (kept)
        m_context.offline.store(uid, {m_context.storeIds.next(), ImCommand::KQ_SRV_MSG, body, message.sender,
                                      message.senderPoint, msgId, message.tag});
    for (const Point* point : m_context.points.pointsOf(uid))
        point->connection->push(ImCommand::KQ_SRV_MSG, body);
    LOG_INFO(u"im: server message of type %u to uid %llu (%@)", message.type, uid, kept ? "kept" : "live only");
}

void ServerPushes::ownMessageCopy(quint64 uid, const ImOwnMessageCopy& copy)
{
    const quint32 time = m_context.now();
    const QList<Point*> points = m_context.points.pointsOf(uid);
    // The sending point, when it is logged in, describes itself.
    QByteArray description = copy.senderDescription;
    for (const Point* point : points)
        if (description.isEmpty() && point->id == copy.senderPoint)
            description = point->description;
    const QByteArray body = ServerBodies::multpointOwnMsg(copy.type, {uid, copy.senderPoint, description}, copy.receiver,
                                                          time, copy.content, m_context.messageIds.next());
    int pushed = 0;
    for (const Point* point : points) {
        if (point->id == copy.senderPoint)
            continue;
        point->connection->push(ImCommand::KQ_MULTPOINT_OWN_MSG, body);
        ++pushed;
    }
    LOG_INFO(u"im: own-message copy of type %u to %d points of uid %llu", copy.type, pushed, uid);
}

quint64 ServerPushes::groupPacket(const QList<quint64>& recipients, const ImGroupPacket& packet)
{
    const GroupKey key{packet.gid, packet.groupType};
    const quint32 time = m_context.now();
    quint64 id = 0;
    QByteArray body;
    switch (packet.command) {
    case ImGroupPacket::kNotice:
        body = ServerBodies::groupNotice(key, packet.msgType, time, packet.content);
        break;
    case ImGroupPacket::kOutsiderMessage:
        id = m_context.messageIds.next();
        body = ServerBodies::outsiderMessage(key, packet.sender, packet.senderPoint, id, packet.msgType, time,
                                             packet.content);
        break;
    default:
        id = m_context.messageIds.next();
        body = ServerBodies::groupMessages(key, {StoredGroupMessage{id, packet.msgType, time, packet.content}});
        break;
    }
    for (quint64 recipient : recipients) {
        for (const Point* point : m_context.points.pointsOf(recipient))
            point->connection->push(packet.command, body);
        m_context.keptGroupPackets.keep(recipient, {key, packet.command, id, body});
    }
    LOG_INFO(u"im: group packet %u (type %u, id %llu) of group %@/%u to %lld users", packet.command, packet.msgType, id,
             key.gid, key.type, recipients.size());
    return id;
}

void ServerPushes::deliverKept(ImConnection& connection)
{
    for (const KeptGroupPacket& packet : m_context.keptGroupPackets.of(connection.uid()))
        connection.push(packet.command, packet.body);
}

} // namespace devserver::im::detail
