#include "devserver/im/detail/GroupCommands.h"

#include "devserver/im/ImServerPushes.h"
#include "devserver/im/detail/ClientRequests.h"
#include "devserver/im/detail/ImCommand.h"
#include "devserver/im/detail/ImConnection.h"
#include "devserver/im/detail/ImContext.h"
#include "devserver/im/detail/Paging.h"

#include "platform/Log.h"

namespace devserver::im::detail {

namespace {

// What each group acknowledgement removes of the kept packets. A client acknowledges one
// system message by every system acknowledgement at once, each naming the id it holds (an
// outsider message's acknowledgement id among them), so either removes any system kind.
QList<quint16> keptCommandsAcknowledgedBy(quint16 command)
{
    using namespace ImCommand;
    switch (command) {
    case KQ_GROUP_CMD_C2N_ACK_SYSMSG:
    case KQ_GROUP_CMD_C2N_ACK_PRIVSYSMSG:
        return {ImGroupPacket::kSystemMessage, ImGroupPacket::kPrivateSystemMessage, ImGroupPacket::kNotice,
                ImGroupPacket::kOutsiderMessage};
    case KQ_GROUP_CMD_C2N_ACK_PRIVMSG:
        return {ImGroupPacket::kPrivateMessage};
    default:
        return {};
    }
}

} // namespace

void GroupCommands::login(ImConnection& connection, const InPacket& packet)
{
    const auto request = GroupKeyRequest::parse(packet.body);
    if (!request)
        return connection.closeMalformed(packet);
    const QByteArray answer = ServerBodies::groupKeyOnly(request->key);
    const auto members = m_context.membership.members(request->key);
    if (!members)
        return connection.answer(packet.header, ImStatus::NotFound, answer);
    if (!members->contains(connection.uid())) {
        LOG_WARN(u"im: uid %llu is not a member of group %@/%u", connection.uid(), request->key.gid,
                 request->key.type);
        return connection.answer(packet.header, ImStatus::Forbidden, answer);
    }
    m_context.points.joinGroup(*m_context.pointOf(connection), request->key);
    connection.answer(packet.header, ImStatus::Ok, answer);
}

void GroupCommands::logout(ImConnection& connection, const InPacket& packet)
{
    const auto request = GroupKeyRequest::parse(packet.body);
    if (!request)
        return connection.closeMalformed(packet);
    m_context.points.leaveGroup(*m_context.pointOf(connection), request->key);
    connection.answer(packet.header, ImStatus::Ok, ServerBodies::groupKeyOnly(request->key));
}

void GroupCommands::startReceiving(ImConnection& connection, const InPacket& packet)
{
    const auto request = GroupStartReceivingRequest::parse(packet.body);
    if (!request)
        return connection.closeMalformed(packet);
    const GroupKey& key = request->key;
    if (!m_context.pointOf(connection)->groups.contains(key))
        return connection.answer(packet.header, ImStatus::Forbidden, ServerBodies::groupKeyOnly(key));

    const quint64 acknowledged = m_context.groups.acknowledged(key, connection.uid());
    connection.answer(packet.header, ImStatus::Ok,
                      ServerBodies::groupStartReceivingAnswer(key, m_context.groups.lastId(key), acknowledged));
    // After what the client knows, or without that after what its user has seen.
    const auto messages =
        m_context.groups.newest(key, request->lastId.value_or(acknowledged), qMin<int>(request->count, kMaxHistory));
    const auto pages = splitPages(messages, m_context.options().pageSize, ImContext::kMaxPageBytes,
                                  [](const StoredGroupMessage& message) { return message.block.size() + 16; });
    for (const auto& page : pages)
        connection.push(ImCommand::KQ_GROUP_CMD_N2C_MSG, ServerBodies::groupMessages(key, page));
}

void GroupCommands::send(ImConnection& connection, const InPacket& packet)
{
    const auto request = GroupSendRequest::parse(packet.body);
    if (!request)
        return connection.closeMalformed(packet);
    const GroupKey& key = request->key;
    const Point& sender = *m_context.pointOf(connection);
    const auto refuse = [&](quint16 status) {
        connection.answer(packet.header, status, ServerBodies::groupSendAnswer(key, 0, 0));
    };
    if (!sender.groups.contains(key))
        return refuse(ImStatus::Forbidden);

    QByteArray block;
    switch (request->msgType) {
    case GroupSendRequest::kChat:
    case GroupSendRequest::kHeadline:
    case GroupSendRequest::kApplication:
        block = ServerBodies::groupChatBlock(ImContext::senderOf(sender), request->content);
        break;
    case GroupSendRequest::kFile:
        block = ServerBodies::groupFileBlock(ImContext::senderOf(sender), request->offer);
        break;
    default:
        return refuse(ImStatus::BadRequest);
    }
    if (block.size() > ServerBodies::kMaxGroupBlockBytes)
        return refuse(ImStatus::TooLarge);

    StoredGroupMessage message{m_context.messageIds.next(), request->msgType, m_context.now(), block};
    connection.answer(packet.header, ImStatus::Ok, ServerBodies::groupSendAnswer(key, message.id, message.time));
    // The sender has seen its own message; the sending point gets no copy, as it knows it.
    m_context.groups.acknowledge(key, sender.uid, message.id);
    const QByteArray push = ServerBodies::groupMessages(key, {message});
    m_context.groups.append(key, std::move(message));
    for (const Point* point : m_context.points.pointsInGroup(key)) {
        if (point->id != sender.id)
            point->connection->push(ImCommand::KQ_GROUP_CMD_N2C_MSG, push);
    }
}

void GroupCommands::acknowledge(ImConnection& connection, const InPacket& packet)
{
    const auto request = GroupAckRequest::parse(packet.body);
    if (!request)
        return connection.closeMalformed(packet);
    if (packet.header.command != ImCommand::KQ_GROUP_CMD_C2N_ACK_MSG) {
        const int removed = m_context.keptGroupPackets.remove(connection.uid(), request->key, request->msgId,
                                                              keptCommandsAcknowledgedBy(packet.header.command));
        LOG_DEBUG(u"im: uid %llu acknowledged %d kept packets of group %@/%u", connection.uid(), removed,
                  request->key.gid, request->key.type);
        return;
    }
    // Only a group the point is logged in to keeps a record for its members.
    if (m_context.pointOf(connection)->groups.contains(request->key))
        m_context.groups.acknowledge(request->key, connection.uid(), request->msgId);
}

void GroupCommands::acknowledgeOutsider(ImConnection& connection, const InPacket& packet)
{
    const auto request = OutsiderAckRequest::parse(packet.body);
    if (!request)
        return connection.closeMalformed(packet);
    m_context.keptGroupPackets.remove(connection.uid(), request->key, request->ackId,
                                      {ImGroupPacket::kOutsiderMessage});
}

} // namespace devserver::im::detail
