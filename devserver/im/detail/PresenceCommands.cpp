#include "devserver/im/detail/PresenceCommands.h"

#include "devserver/im/detail/ClientRequests.h"
#include "devserver/im/detail/ImCommand.h"
#include "devserver/im/detail/ImConnection.h"
#include "devserver/im/detail/ImContext.h"
#include "devserver/im/detail/Presence.h"

namespace devserver::im::detail {

void PresenceCommands::subscribe(ImConnection& connection, const InPacket& packet)
{
    const auto request = UserListRequest::parse(packet.body);
    if (!request)
        return connection.closeMalformed(packet);
    if (request->uids.size() > kMaxUsers)
        return connection.answer(packet.header, ImStatus::BadRequest);
    m_context.points.watch(*m_context.pointOf(connection), request->uids);
    connection.answer(packet.header, ImStatus::Ok);
}

void PresenceCommands::getList(ImConnection& connection, const InPacket& packet)
{
    const auto request = UserListRequest::parse(packet.body);
    if (!request)
        return connection.closeMalformed(packet);
    if (request->uids.size() > kMaxUsers)
        return connection.answer(packet.header, ImStatus::BadRequest, ServerBodies::presenceRecords({}));
    QList<ServerBodies::PresenceRecord> records;
    for (quint64 uid : request->uids)
        records.append(m_presence.recordOf(uid));
    connection.answer(packet.header, ImStatus::Ok, ServerBodies::presenceRecords(records));
}

} // namespace devserver::im::detail
