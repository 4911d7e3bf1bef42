#include "devserver/im/detail/MessageCommands.h"

#include "devserver/im/detail/ClientRequests.h"
#include "devserver/im/detail/ImCommand.h"
#include "devserver/im/detail/ImConnection.h"
#include "devserver/im/detail/ImContext.h"

#include "platform/Log.h"

namespace devserver::im::detail {

void MessageCommands::msg(ImConnection& connection, const InPacket& packet)
{
    const auto request = MsgRequest::parse(packet.body);
    if (!request)
        return connection.closeMalformed(packet);
    const Point& sender = *m_context.pointOf(connection);
    const quint32 time = m_context.now();
    if (const quint16 refusal = admit(sender, request->peer); refusal != ImStatus::Ok)
        return connection.answer(packet.header, refusal, ServerBodies::messageAnswer(time, 0));

    const quint64 msgId = m_context.messageIds.next();
    const QByteArray body =
        ServerBodies::srvMsg(request->type, ImContext::senderOf(sender), time, msgId, request->content);
    if (request->type == kTypingNotice) {
        connection.answer(packet.header, ImStatus::Ok, ServerBodies::messageAnswer(time, msgId));
        for (const Point* point : m_context.points.pointsOf(request->peer))
            point->connection->push(ImCommand::KQ_SRV_MSG, body);
        return;
    }
    if (body.size() > ServerBodies::kMaxOfflineItemBytes)
        return connection.answer(packet.header, ImStatus::TooLarge, ServerBodies::messageAnswer(time, 0));

    connection.answer(packet.header, ImStatus::Ok, ServerBodies::messageAnswer(time, msgId));
    deliver(sender, request->peer, ImCommand::KQ_SRV_MSG, body, msgId, time);
    // The user's other points show the message in the same conversation; the copy is written
    // only when there is one, as most users are on one point.
    QByteArray copy;
    for (const Point* point : m_context.points.pointsOf(sender.uid)) {
        if (point->id == sender.id)
            continue;
        if (copy.isEmpty())
            copy = ServerBodies::multpointOwnMsg(request->type, ImContext::senderOf(sender), request->peer, time,
                                                 request->content, msgId);
        point->connection->push(ImCommand::KQ_MULTPOINT_OWN_MSG, copy);
    }
}

void MessageCommands::fileMessage(ImConnection& connection, const InPacket& packet)
{
    const auto request = FileMessageRequest::parse(packet.body);
    if (!request)
        return connection.closeMalformed(packet);
    const Point& sender = *m_context.pointOf(connection);
    const quint32 time = m_context.now();
    // Only files already on the file server travel as messages.
    quint16 refusal = request->contentType == FileMessageRequest::kOfflineFile ? admit(sender, request->peer)
                                                                                 : ImStatus::BadRequest;
    if (refusal != ImStatus::Ok)
        return connection.answer(packet.header, refusal, ServerBodies::messageAnswer(time, 0));

    const quint64 msgId = m_context.messageIds.next();
    const QByteArray body =
        ServerBodies::messageArrive(msgId, time, ImContext::senderOf(sender), request->method, request->offer);
    if (body.size() > ServerBodies::kMaxOfflineItemBytes)
        return connection.answer(packet.header, ImStatus::TooLarge, ServerBodies::messageAnswer(time, 0));
    connection.answer(packet.header, ImStatus::Ok, ServerBodies::messageAnswer(time, msgId));
    deliver(sender, request->peer, ImCommand::KQ_MESSAGE_ARRIVE, body, msgId, time);
}

void MessageCommands::pointAck(ImConnection& connection, const InPacket& packet, bool upTo)
{
    const auto request = PointAckRequest::parse(packet.body);
    if (!request)
        return connection.closeMalformed(packet);
    const int removed =
        upTo ? m_context.offline.removeUpToAckId(connection.uid(), request->sender, request->senderPoint, request->ackId)
             : m_context.offline.removeByAckId(connection.uid(), request->sender, request->ackId);
    LOG_DEBUG(u"im: uid %llu acknowledged %d messages of uid %llu", connection.uid(), removed, request->sender);
}

void MessageCommands::offlineAck(ImConnection& connection, const InPacket& packet, bool upTo)
{
    const auto request = OfflineAckRequest::parse(packet.body);
    if (!request)
        return connection.closeMalformed(packet);
    const int removed = upTo ? m_context.offline.removeUpToStoreId(connection.uid(), request->omsId)
                             : m_context.offline.removeByStoreId(connection.uid(), request->omsId);
    LOG_DEBUG(u"im: uid %llu acknowledged %d stored messages", connection.uid(), removed);
}

quint16 MessageCommands::admit(const Point& sender, quint64 peer)
{
    if (peer == 0 || peer == sender.uid)
        return ImStatus::BadRequest;
    // A user with a live point exists; only one without needs asking.
    if (m_context.points.pointsOf(peer).isEmpty() && !m_context.accounts().userExists(peer))
        return ImStatus::NotFound;
    return ImStatus::Ok;
}

void MessageCommands::deliver(const Point& sender, quint64 peer, quint16 command, const QByteArray& body,
                              quint64 msgId, quint32 time)
{
    for (const Point* point : m_context.points.pointsOf(peer))
        point->connection->push(command, body);
    m_context.offline.store(peer, {m_context.storeIds.next(), command, body, sender.uid, sender.id, msgId});
    m_context.contacts.record(sender.uid, peer, time);
}

} // namespace devserver::im::detail
