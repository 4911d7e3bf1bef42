#include "devserver/im/detail/PublicServiceCommands.h"

#include "devserver/im/detail/ClientRequests.h"
#include "devserver/im/detail/ImCommand.h"
#include "devserver/im/detail/ImConnection.h"
#include "devserver/im/detail/ImContext.h"
#include "devserver/im/detail/Paging.h"
#include "devserver/im/detail/PublicServiceWire.h"

#include "platform/Log.h"

namespace devserver::im::detail {

using namespace ImCommand;

namespace {

quint16 pushCommandOf(quint8 ackKind)
{
    return ackKind == ImPublicMessage::kUser ? KQ_GROUP_CMD_N2C_PSP_USERMSG : KQ_GROUP_CMD_N2C_PSP_APPMSG;
}

// Cuts the messages into packets: each holds messages of one acknowledgement kind, in order,
// at most a page of them.
QList<QList<PublicMessage>> packetsOf(const QList<PublicMessage>& messages, int pageSize)
{
    QList<QList<PublicMessage>> packets;
    qsizetype start = 0;
    while (start < messages.size()) {
        qsizetype end = start + 1;
        while (end < messages.size() && messages.at(end).ackKind == messages.at(start).ackKind)
            ++end;
        packets += splitPages(messages.mid(start, end - start), pageSize, ImContext::kMaxPageBytes,
                              PublicServiceWire::messageBytes);
        start = end;
    }
    return packets;
}

} // namespace

void PublicServiceCommands::handle(ImConnection& connection, const InPacket& packet)
{
    const quint16 command = packet.header.command;
    if (!m_accounts) {
        LOG_INFO(u"im: command %u from uid %llu is not served without public-service accounts; dropped", command,
                 connection.uid());
        return;
    }
    switch (command) {
    case KQ_GROUP_CMD_C2N_PSP_START_RECEIVING: return startReceiving(connection, packet);
    case KQ_GROUP_CMD_C2N_PSP_REPLYMSG: return reply(connection, packet);
    case KQ_GROUP_CMD_C2N_PSP_ACK_APPMSG:
    case KQ_GROUP_CMD_C2N_PSP_ACK_USERMSG: return acknowledge(connection, packet);
    default: break;
    }
    // The rest carry the key alone.
    const auto request = GroupKeyRequest::parse(packet.body);
    if (!request)
        return connection.closeMalformed(packet);
    if (request->key.type != PublicServiceWire::kAccountType)
        return connection.answer(packet.header, ImStatus::BadRequest, ServerBodies::groupKeyOnly(request->key));
    switch (command) {
    case KQ_GROUP_CMD_C2N_PSP_SUBSCRIBE: return subscribe(connection, packet, request->key);
    case KQ_GROUP_CMD_C2N_PSP_UNSUBSCRIBE: return unsubscribe(connection, packet, request->key);
    case KQ_GROUP_CMD_C2N_PSP_LOGIN: return login(connection, packet, request->key);
    default: return logout(connection, packet, request->key);
    }
}

void PublicServiceCommands::subscribe(ImConnection& connection, const InPacket& packet, const GroupKey& key)
{
    const quint16 status = m_accounts->subscribe(connection.uid(), key.gid);
    connection.answer(packet.header, status, ServerBodies::groupKeyOnly(key));
    if (status == ImStatus::Ok)
        tellPoints(connection.uid(), key, true, connection.point());
}

void PublicServiceCommands::unsubscribe(ImConnection& connection, const InPacket& packet, const GroupKey& key)
{
    const quint16 status = m_accounts->unsubscribe(connection.uid(), key.gid);
    connection.answer(packet.header, status, ServerBodies::groupKeyOnly(key));
    if (status == ImStatus::Ok)
        tellPoints(connection.uid(), key, false, connection.point());
}

void PublicServiceCommands::login(ImConnection& connection, const InPacket& packet, const GroupKey& key)
{
    const quint16 status = m_accounts->loginStatus(connection.uid(), key.gid);
    if (status == ImStatus::Ok)
        m_context.points.joinGroup(*m_context.pointOf(connection), key);
    else
        LOG_WARN(u"im: uid %llu may not log in to public-service account %@ (%u)", connection.uid(), key.gid, status);
    connection.answer(packet.header, status, ServerBodies::groupKeyOnly(key));
}

void PublicServiceCommands::logout(ImConnection& connection, const InPacket& packet, const GroupKey& key)
{
    m_context.points.leaveGroup(*m_context.pointOf(connection), key);
    connection.answer(packet.header, ImStatus::Ok, ServerBodies::groupKeyOnly(key));
}

bool PublicServiceCommands::loggedIn(ImConnection& connection, const GroupKey& key)
{
    return key.type == PublicServiceWire::kAccountType && m_context.pointOf(connection)->groups.contains(key);
}

void PublicServiceCommands::startReceiving(ImConnection& connection, const InPacket& packet)
{
    const auto request = PublicServiceWire::StartReceivingRequest::parse(packet.body);
    if (!request)
        return connection.closeMalformed(packet);
    const GroupKey& key = request->key;
    if (!loggedIn(connection, key))
        return connection.answer(packet.header, ImStatus::Forbidden, ServerBodies::groupKeyOnly(key));

    connection.answer(packet.header, ImStatus::Ok,
                      PublicServiceWire::startReceivingAnswer(key, m_store.marks(connection.uid(), key.gid)));
    const auto messages = m_store.unacknowledged(connection.uid(), key.gid, qMin<int>(request->count, kMaxMessages));
    for (const auto& packetMessages : packetsOf(messages, m_context.options().pageSize))
        connection.push(pushCommandOf(packetMessages.first().ackKind), PublicServiceWire::messages(key, packetMessages));
}

void PublicServiceCommands::reply(ImConnection& connection, const InPacket& packet)
{
    const auto request = PublicServiceWire::ReplyRequest::parse(packet.body);
    if (!request)
        return connection.closeMalformed(packet);
    const GroupKey& key = request->key;
    if (!loggedIn(connection, key))
        return connection.answer(packet.header, ImStatus::Forbidden, PublicServiceWire::replyAnswer(key, 0));
    bool valid = false;
    const auto eventKey = PublicServiceWire::menuEventKey(request->document, &valid);
    if (!valid)
        return connection.answer(packet.header, ImStatus::BadRequest, PublicServiceWire::replyAnswer(key, 0));

    connection.answer(packet.header, ImStatus::Ok, PublicServiceWire::replyAnswer(key, m_context.messageIds.next()));
    if (!eventKey)
        return;
    if (auto answer = m_accounts->menuEventAnswer(key.gid, *eventKey))
        keepAndPush(connection.uid(), key,
                    {m_context.messageIds.next(), m_context.now(), ImPublicMessage::kUser, std::move(*answer)});
}

void PublicServiceCommands::acknowledge(ImConnection& connection, const InPacket& packet)
{
    const auto request = PublicServiceWire::AckRequest::parse(packet.body);
    if (!request)
        return connection.closeMalformed(packet);
    const quint8 kind = packet.header.command == KQ_GROUP_CMD_C2N_PSP_ACK_USERMSG ? ImPublicMessage::kUser
                                                                                  : ImPublicMessage::kApplication;
    m_store.acknowledge(connection.uid(), request->key.gid, kind, request->msgId);
}

void PublicServiceCommands::push(const ImPublicMessage& message)
{
    const GroupKey key{message.pspid, PublicServiceWire::kAccountType};
    const quint32 time = message.time == 0 ? m_context.now() : message.time;
    keepAndPush(message.recipient, key, {m_context.messageIds.next(), time, message.ackKind, message.document});
}

void PublicServiceCommands::keepAndPush(quint64 uid, const GroupKey& key, PublicMessage message)
{
    const QByteArray body = PublicServiceWire::messages(key, {message});
    const quint16 command = pushCommandOf(message.ackKind);
    for (const Point* point : m_context.points.pointsInGroup(key)) {
        if (uid == 0 || point->uid == uid)
            point->connection->push(command, body);
    }
    if (uid == 0)
        m_store.addToHistory(key.gid, std::move(message));
    else
        m_store.addForUser(uid, key.gid, std::move(message));
}

void PublicServiceCommands::notifySubscription(quint64 uid, const QString& pspid, bool subscribed)
{
    tellPoints(uid, {pspid, PublicServiceWire::kAccountType}, subscribed, 0);
}

void PublicServiceCommands::tellPoints(quint64 uid, const GroupKey& key, bool subscribed, quint64 exceptPoint)
{
    const QByteArray body = ServerBodies::groupKeyOnly(key);
    for (Point* point : m_context.points.pointsOf(uid)) {
        // An account no longer followed sends nothing more to any point.
        if (!subscribed)
            m_context.points.leaveGroup(*point, key);
        if (point->id != exceptPoint)
            point->connection->push(subscribed ? KQ_GROUP_CMD_N2C_PSP_NOTIFY_SUBSCRIBE : KQ_GROUP_CMD_N2C_PSP_NOTIFY_UNSUBSCRIBE,
                                    body);
    }
}

} // namespace devserver::im::detail
