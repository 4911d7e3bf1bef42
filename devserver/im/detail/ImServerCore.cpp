#include "devserver/im/detail/ImServerCore.h"

#include "devserver/im/detail/AliveCheckLog.h"
#include "devserver/im/detail/ClientRequests.h"
#include "devserver/im/detail/CommandSwitches.h"
#include "devserver/im/detail/ConnectionBoard.h"
#include "devserver/im/detail/ImCommand.h"
#include "devserver/im/detail/ImConnection.h"
#include "devserver/im/detail/PublicServiceWire.h"
#include "devserver/im/detail/ServerBodies.h"
#include "devserver/im/detail/UnsentWrites.h"

#include "platform/Clock.h"
#include "platform/Log.h"

#include <QTcpServer>
#include <QTcpSocket>

namespace devserver::im::detail {

namespace {

// Commands that are not answered, refused or not.
bool isAcknowledgement(quint16 command)
{
    using namespace ImCommand;
    switch (command) {
    case KQ_MULTPOINT_MSG_ACK_ONE:
    case KQ_MULTPOINT_MSG_ACK:
    case KQ_OFFLINEMSG_ACK_ONE:
    case KQ_OFFLINEMSG_ACK:
    case KQ_GROUP_CMD_C2N_ACK_MSG:
    case KQ_GROUP_CMD_C2N_ACK_SYSMSG:
    case KQ_GROUP_CMD_C2N_ACK_PRIVMSG:
    case KQ_GROUP_CMD_C2N_ACK_PRIVSYSMSG:
    case KQ_GROUP_CMD_C2N_ACK_OUTSIDER_MSG:
    case KQ_GROUP_CMD_C2N_PSP_ACK_APPMSG:
    case KQ_GROUP_CMD_C2N_PSP_ACK_USERMSG:
        return true;
    default:
        return false;
    }
}

// Ids start from the wall clock in microseconds (see IdSequence).
quint64 firstId()
{
    return quint64(platform::Clock::shared().nowMSecsSinceEpoch()) * 1000;
}

// A refused group or public-service request's answer, in the form the server's own refusals of
// that command take: a sent message's answer still carries its id (none given, 0), which the
// clients read; the other answers carry the key alone.
QByteArray refusalBody(quint16 command, const GroupKey& key)
{
    switch (command) {
    case ImCommand::KQ_GROUP_CMD_C2N_SEND_MSG: return ServerBodies::groupSendAnswer(key, 0, 0);
    case ImCommand::KQ_GROUP_CMD_C2N_PSP_REPLYMSG: return PublicServiceWire::replyAnswer(key, 0);
    default: return ServerBodies::groupKeyOnly(key);
    }
}

} // namespace

ImServerCore::ImServerCore(const ImServerOptions& options, std::shared_ptr<ImAccounts> accounts,
                           std::shared_ptr<ConnectionBoard> board, std::shared_ptr<CommandSwitches> switches,
                           std::shared_ptr<AliveCheckLog> aliveChecks)
    : m_options(options)
    , m_board(std::move(board))
    , m_switches(std::move(switches))
    , m_aliveChecks(std::move(aliveChecks))
    , m_unsentWrites(std::make_shared<UnsentWrites>())
    , m_context(options, std::move(accounts), firstId())
    , m_presence(m_context.points)
    , m_pushes(m_context)
    , m_login(m_context, m_presence, m_pushes)
    , m_fetch(m_context)
    , m_messages(m_context)
    , m_groups(m_context)
    , m_approvals(m_context, m_pushes)
    , m_groupAdmin(m_context, m_pushes, m_approvals)
    , m_presenceCommands(m_context, m_presence)
    , m_profileNotices(m_context)
    , m_publicServices(m_context)
    , m_listener(std::make_unique<QTcpServer>())
{
    QObject::connect(m_listener.get(), &QTcpServer::newConnection, m_listener.get(), [this] { acceptPending(); });
    // The idle check runs a few times per limit, so a connection goes at most a quarter of the
    // limit late.
    const std::chrono::milliseconds sweep =
        std::clamp<std::chrono::milliseconds>(m_options.idleLimit / 4, std::chrono::seconds(1), std::chrono::seconds(30));
    m_idleSweep.start(platform::DispatchQueue::current()->shared_from_this(), sweep, true, [this] { closeIdle(); });
}

ImServerCore::~ImServerCore()
{
    m_idleSweep.stop();
    if (m_listener)
        m_listener->close();
    for (const auto& [id, connection] : m_connections)
        m_board->remove(id);
    // Each connection aborts its socket as it goes, without calling back.
    m_connections.clear();
}

std::optional<QString> ImServerCore::listen(quint16 port)
{
    if (!m_listener->listen(QHostAddress::LocalHost, port))
        return m_listener->errorString();
    return std::nullopt;
}

quint16 ImServerCore::port() const
{
    return m_listener->serverPort();
}

std::unique_ptr<QTcpServer> ImServerCore::releaseListener()
{
    QObject::disconnect(m_listener.get(), &QTcpServer::newConnection, m_listener.get(), nullptr);
    return std::move(m_listener);
}

void ImServerCore::adoptListener(std::unique_ptr<QTcpServer> listener)
{
    m_listener = std::move(listener);
    QObject::connect(m_listener.get(), &QTcpServer::newConnection, m_listener.get(), [this] { acceptPending(); });
    acceptPending();
}

void ImServerCore::drop(const QList<quint64>& connectionIds, const QString& reason)
{
    for (quint64 id : connectionIds) {
        const auto found = m_connections.find(id);
        if (found != m_connections.end())
            found->second->close(reason);
    }
}

void ImServerCore::pushServerMessage(quint64 uid, const ImServerMessage& message)
{
    if (knowsUser(uid, ImCommand::KQ_SRV_MSG))
        m_pushes.serverMessage(uid, message);
}

void ImServerCore::pushOwnMessageCopy(quint64 uid, const ImOwnMessageCopy& copy)
{
    if (knowsUser(uid, ImCommand::KQ_MULTPOINT_OWN_MSG))
        m_pushes.ownMessageCopy(uid, copy);
}

void ImServerCore::pushGroupPacket(quint64 uid, const ImGroupPacket& packet)
{
    if (knowsUser(uid, packet.command))
        m_pushes.groupPacket({uid}, packet);
}

bool ImServerCore::knowsUser(quint64 uid, quint16 pushedCommand)
{
    // A user with a live point exists; only one without needs asking.
    if (!m_context.points.pointsOf(uid).isEmpty() || m_context.accounts().userExists(uid))
        return true;
    LOG_WARN(u"im: nothing pushed as %u to uid %llu, whom the accounts do not know", pushedCommand, uid);
    return false;
}

void ImServerCore::postGroupMessage(const ImGroupMessage& message)
{
    const GroupKey key{message.gid, message.groupType};
    StoredGroupMessage stored{m_context.messageIds.next(), message.msgType, m_context.now(),
                              ServerBodies::groupChatBlock({message.sender, message.senderPoint, message.senderDescription},
                                                           message.text)};
    const QByteArray push = ServerBodies::groupMessages(key, {stored});
    m_context.groups.append(key, std::move(stored));
    for (const Point* point : m_context.points.pointsInGroup(key))
        point->connection->push(ImCommand::KQ_GROUP_CMD_N2C_MSG, push);
}

void ImServerCore::requestToJoin(const ImJoinRequest& request)
{
    m_approvals.request(request);
}

void ImServerCore::acceptPending()
{
    while (QTcpSocket* socket = m_listener->nextPendingConnection()) {
        const quint64 id = ++m_nextConnectionId;
        auto connection = std::make_shared<ImConnection>(
            id, socket, m_options, m_board, m_unsentWrites,
            ImConnection::Events{[this](ImConnection& from, const InPacket& packet) { route(from, packet); },
                                 [this](ImConnection& from) { closed(from); }});
        m_connections.emplace(id, connection);
        connection->start();
    }
}

void ImServerCore::route(ImConnection& connection, const InPacket& packet)
{
    using namespace ImCommand;
    const quint16 command = packet.header.command;
    if (!m_switches->isAnswering(command)) {
        LOG_INFO(u"im: command %u from connection %llu dropped unanswered, as the test controls ask", command,
                 connection.id());
        return;
    }
    // The heartbeat and the session check come before any login.
    if (command == KQ_KEEPALIVE)
        return m_login.keepAlive(connection, packet);
    if (command == KQ_VERIFY_CHECKCODE)
        return m_login.verifyCheckCode(connection, packet);
    if (!admit(connection, packet))
        return;
    if (const auto scripted = m_switches->takeScriptedStatus(command))
        return answerScripted(connection, packet, *scripted);

    switch (command) {
    case KQ_MULTPOINT_LOGIN: return m_login.multpointLogin(connection, packet);
    case KQ_CHANGE_STATUS: return m_login.changeStatus(connection, packet);
    case KQ_SET_APNS: return m_login.setApns(connection, packet);
    case KQ_GET_LOGININFO: return m_login.getLoginInfo(connection, packet);
    case KQ_LOGOUT: return m_login.logout(connection, packet);
    case KQ_GET_OFFLINEMSG: return m_fetch.getOfflineMsg(connection, packet);
    case KQ_GET_CONTACT: return m_fetch.getContact(connection, packet);
    case KQ_MSG: return m_messages.msg(connection, packet);
    case KQ_MESSAGE: return m_messages.fileMessage(connection, packet);
    case KQ_MULTPOINT_MSG_ACK_ONE: return m_messages.pointAck(connection, packet, false);
    case KQ_MULTPOINT_MSG_ACK: return m_messages.pointAck(connection, packet, true);
    case KQ_OFFLINEMSG_ACK_ONE: return m_messages.offlineAck(connection, packet, false);
    case KQ_OFFLINEMSG_ACK: return m_messages.offlineAck(connection, packet, true);
    case KQ_MULTPOINT_SUBSCRIBE_FRDS_ONLINE: return m_presenceCommands.subscribe(connection, packet);
    case KQ_MULTPOINT_GET_LIST: return m_presenceCommands.getList(connection, packet);
    case KQ_GROUP_CMD_C2N_LOGIN: return m_groups.login(connection, packet);
    case KQ_GROUP_CMD_C2N_LOGOUT: return m_groups.logout(connection, packet);
    case KQ_GROUP_CMD_C2N_START_RECEIVING_MSGS: return m_groups.startReceiving(connection, packet);
    case KQ_GROUP_CMD_C2N_SEND_MSG: return m_groups.send(connection, packet);
    case KQ_GROUP_CMD_C2N_ACK_MSG:
    case KQ_GROUP_CMD_C2N_ACK_SYSMSG:
    case KQ_GROUP_CMD_C2N_ACK_PRIVMSG:
    case KQ_GROUP_CMD_C2N_ACK_PRIVSYSMSG: return m_groups.acknowledge(connection, packet);
    case KQ_GROUP_CMD_C2N_ACK_OUTSIDER_MSG: return m_groups.acknowledgeOutsider(connection, packet);
    case KQ_GROUP_CMD_C2N_APPROVE: return m_approvals.approve(connection, packet);
    case KQ_GROUP_CMD_C2N_JOIN: return m_groupAdmin.join(connection, packet);
    case KQ_GROUP_CMD_C2N_ADD_MEMBER: return m_groupAdmin.addMembers(connection, packet);
    case KQ_GROUP_CMD_C2N_REMOVE_MEMBER: return m_groupAdmin.removeMembers(connection, packet);
    case KQ_GROUP_CMD_C2N_CHANGE_MEMBER_ROLE: return m_groupAdmin.changeRole(connection, packet);
    case KQ_GROUP_CMD_C2N_MODIFY_GROUP_INFO: return m_groupAdmin.modify(connection, packet);
    case KQ_GROUP_CMD_C2N_QUIT: return m_groupAdmin.quit(connection, packet);
    case KQ_GROUP_CMD_C2N_DISMISS: return m_groupAdmin.dismiss(connection, packet);
    case KQ_GROUP_CMD_N2C_ALIVE_CHECK: return aliveCheckEcho(connection, packet);
    case KQ_NICK_NOTIFY:
    case KQ_PERSONAL_SIGN_NOTIFY:
    case KQ_PICTURE_NOTIFY: return m_profileNotices.relay(connection, packet);
    case KQ_GROUP_CMD_C2N_PSP_SUBSCRIBE:
    case KQ_GROUP_CMD_C2N_PSP_UNSUBSCRIBE:
    case KQ_GROUP_CMD_C2N_PSP_LOGIN:
    case KQ_GROUP_CMD_C2N_PSP_LOGOUT:
    case KQ_GROUP_CMD_C2N_PSP_START_RECEIVING:
    case KQ_GROUP_CMD_C2N_PSP_REPLYMSG:
    case KQ_GROUP_CMD_C2N_PSP_ACK_APPMSG:
    case KQ_GROUP_CMD_C2N_PSP_ACK_USERMSG: return m_publicServices.handle(connection, packet);
    default:
        // A command this server does not serve (yet) is left unanswered, as a real server
        // treats a newer client's commands.
        LOG_INFO(u"im: command %u from uid %llu is not served; dropped", command, connection.uid());
        return;
    }
}

void ImServerCore::sendAliveCheck(quint64 uid, const GroupKey& key)
{
    const QByteArray body = ServerBodies::groupKeyOnly(key);
    const auto points = m_context.points.pointsOf(uid);
    for (const Point* point : points)
        point->connection->push(ImCommand::KQ_GROUP_CMD_N2C_ALIVE_CHECK, body);
    LOG_INFO(u"im: alive check of group %@/%u sent to %lld points of uid %llu", key.gid, key.type, points.size(), uid);
}

void ImServerCore::aliveCheckEcho(ImConnection& connection, const InPacket& packet)
{
    const auto echo = GroupKeyRequest::parse(packet.body);
    if (!echo)
        return connection.closeMalformed(packet);
    m_aliveChecks->record({connection.uid(), connection.point(), echo->key.gid, echo->key.type,
                           QDateTime::fromMSecsSinceEpoch(platform::Clock::shared().nowMSecsSinceEpoch()).toUTC()});
}

void ImServerCore::answerScripted(ImConnection& connection, const InPacket& packet, quint16 status)
{
    LOG_INFO(u"im: command %u from uid %llu answered %u, as the test controls ask", packet.header.command,
             connection.uid(), status);
    if (isAcknowledgement(packet.header.command))
        return;
    // Group and public-service requests start with their key, which their answers carry.
    const auto key = packet.header.command >= ImCommand::KQ_GROUP_CMD_C2N_LOGIN ? GroupKeyRequest::parse(packet.body)
                                                                               : std::nullopt;
    connection.answer(packet.header, status, key ? refusalBody(packet.header.command, key->key) : QByteArray());
}

bool ImServerCore::admit(ImConnection& connection, const InPacket& packet)
{
    const quint16 command = packet.header.command;
    const auto stage = connection.stage();
    const bool loggedIn = stage == ImConnection::Stage::LoggedIn
                          || (command == ImCommand::KQ_MULTPOINT_LOGIN && stage == ImConnection::Stage::Verified);
    quint16 refusal = ImStatus::Ok;
    if (!loggedIn)
        refusal = ImStatus::NotLoggedIn;
    else if (packet.header.uin != connection.uid())
        refusal = ImStatus::Forbidden; // the header names another user than the session's
    if (refusal == ImStatus::Ok)
        return true;
    LOG_WARN(u"im: command %u for uid %llu refused with %u on connection %llu (uid %llu, %@)", command,
             packet.header.uin, refusal, connection.id(), connection.uid(), ImConnectionInfo::stageName(stage));
    if (!isAcknowledgement(command))
        connection.answer(packet.header, refusal);
    return false;
}

void ImServerCore::closed(ImConnection& connection)
{
    m_login.connectionClosed(connection);
    const auto found = m_connections.find(connection.id());
    if (found == m_connections.end())
        return;
    // The connection may be in the middle of one of its own calls: it is let go once that
    // has returned.
    auto keep = std::move(found->second);
    m_connections.erase(found);
    platform::DispatchQueue::current()->async([keep = std::move(keep)] {});
}

void ImServerCore::closeIdle()
{
    const auto now = platform::Clock::shared().monotonic();
    QList<std::shared_ptr<ImConnection>> idle;
    for (const auto& [id, connection] : m_connections) {
        if (now - connection->lastActivity() >= m_options.idleLimit)
            idle.append(connection);
    }
    for (const auto& connection : idle)
        connection->close(QStringLiteral("idle for %1 s").arg(m_options.idleLimit.count()));
}

} // namespace devserver::im::detail
