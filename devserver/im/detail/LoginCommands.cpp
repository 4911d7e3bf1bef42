#include "devserver/im/detail/LoginCommands.h"

#include "devserver/im/detail/ClientRequests.h"
#include "devserver/im/detail/ImCommand.h"
#include "devserver/im/detail/ImConnection.h"
#include "devserver/im/detail/ImContext.h"
#include "devserver/im/detail/Presence.h"
#include "devserver/im/detail/ServerPushes.h"

#include "platform/Log.h"

namespace devserver::im::detail {

void LoginCommands::verifyCheckCode(ImConnection& connection, const InPacket& packet)
{
    const auto request = VerifyCheckCodeRequest::parse(packet.body);
    if (!request)
        return connection.closeMalformed(packet);
    const quint64 uid = packet.header.uin;
    const QByteArray answer = ServerBodies::verifyCheckCodeAnswer(m_context.options().serverVersion);
    // A point belongs to one user: its connection cannot turn into another user's.
    if (connection.stage() == ImConnection::Stage::LoggedIn && uid != connection.uid()) {
        LOG_WARN(u"im: connection %llu of uid %llu asked a session check for uid %llu", connection.id(),
                 connection.uid(), uid);
        return connection.answer(packet.header, ImStatus::Forbidden, answer);
    }
    // The session id itself is a secret: the log names the user only.
    if (uid == 0 || !m_context.accounts().isSessionValid(request->sid, uid)) {
        LOG_WARN(u"im: session check refused for uid %llu on connection %llu", uid, connection.id());
        return connection.answer(packet.header, ImStatus::NotLoggedIn, answer);
    }
    LOG_INFO(u"im: session check passed for uid %llu on connection %llu", uid, connection.id());
    if (connection.stage() != ImConnection::Stage::LoggedIn)
        connection.setVerified(uid);
    connection.answer(packet.header, ImStatus::Ok, answer);
}

void LoginCommands::multpointLogin(ImConnection& connection, const InPacket& packet)
{
    const auto request = MultpointLoginRequest::parse(packet.body);
    if (!request)
        return connection.closeMalformed(packet);
    const quint64 uid = connection.uid();
    const auto before = m_presence.snapshot(uid);
    detachPoint(connection);

    // One point per description: a newer login from the same kind of client replaces the
    // older one, which is told so and keeps its link only to hear it.
    for (Point* older : m_context.points.pointsOf(uid)) {
        if (older->description != request->description)
            continue;
        ImConnection& olderConnection = *older->connection;
        LOG_INFO(u"im: point %llu of uid %llu replaced by a login on connection %llu", older->id, uid,
                 connection.id());
        detachPoint(olderConnection);
        olderConnection.setRetired();
        olderConnection.push(ImCommand::KQ_EXIST_UIN);
    }

    Point point;
    point.id = m_context.pointIds.next();
    point.uid = uid;
    point.description = request->description;
    point.status = request->status;
    point.statusName = request->statusName;
    point.loginTime = m_context.now();
    point.connection = &connection;
    const Point& added = m_context.points.add(std::move(point));
    connection.setLoggedIn(added.id, QString::fromUtf8(added.description), added.status);
    LOG_INFO(u"im: uid %llu logged in as point %llu on connection %llu", uid, added.id, connection.id());

    QList<ServerBodies::PointSummary> summaries;
    for (const Point* each : m_context.points.pointsOf(uid))
        summaries.append({each->id, each->description});
    connection.answer(packet.header, ImStatus::Ok, ServerBodies::multpointLoginAnswer(summaries, added.id));
    m_pushes.deliverKept(connection);
    m_presence.announce(uid, before);
}

void LoginCommands::changeStatus(ImConnection& connection, const InPacket& packet)
{
    const auto request = ChangeStatusRequest::parse(packet.body);
    if (!request)
        return connection.closeMalformed(packet);
    Point* point = m_context.pointOf(connection);
    const auto before = m_presence.snapshot(point->uid);
    m_context.points.setStatus(*point, request->status, request->statusName);
    connection.setStatus(request->status);
    connection.answer(packet.header, ImStatus::Ok);
    m_presence.announce(point->uid, before);
}

void LoginCommands::setApns(ImConnection& connection, const InPacket& packet)
{
    // There is no push service behind the stand-in: the token is only shown to the test
    // controls (never logged).
    const auto request = SetApnsRequest::parse(packet.body);
    if (!request)
        return connection.closeMalformed(packet);
    connection.setPushToken(QString::fromUtf8(request->token));
    connection.answer(packet.header, ImStatus::Ok);
}

void LoginCommands::keepAlive(ImConnection& connection, const InPacket& packet)
{
    connection.answer(packet.header, ImStatus::Ok);
}

void LoginCommands::getLoginInfo(ImConnection& connection, const InPacket& packet)
{
    const auto request = GetLoginInfoRequest::parse(packet.body);
    if (!request)
        return connection.closeMalformed(packet);
    // Where and when someone logged in is theirs to know only.
    if (request->uid != connection.uid())
        return connection.answer(packet.header, ImStatus::Forbidden);
    const Point* point = m_context.pointOf(connection);
    connection.answer(packet.header, ImStatus::Ok,
                      ServerBodies::loginInfoAnswer(request->uid, connection.peerAddress(), point->loginTime,
                                                    m_context.now()));
}

void LoginCommands::logout(ImConnection& connection, const InPacket& packet)
{
    const quint64 uid = connection.uid();
    const auto before = m_presence.snapshot(uid);
    detachPoint(connection);
    connection.setRetired();
    connection.answer(packet.header, ImStatus::Ok);
    LOG_INFO(u"im: uid %llu logged out on connection %llu", uid, connection.id());
    m_presence.announce(uid, before);
}

void LoginCommands::connectionClosed(ImConnection& connection)
{
    if (connection.point() == 0)
        return;
    const quint64 uid = connection.uid();
    const auto before = m_presence.snapshot(uid);
    detachPoint(connection);
    m_presence.announce(uid, before);
}

void LoginCommands::detachPoint(ImConnection& connection)
{
    if (connection.point() != 0)
        m_context.points.remove(connection.point());
}

} // namespace devserver::im::detail
