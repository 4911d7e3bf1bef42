#include "devserver/im/detail/ProfileNotices.h"

#include "devserver/im/detail/ImCommand.h"
#include "devserver/im/detail/ImConnection.h"
#include "devserver/im/detail/ImContext.h"
#include "devserver/im/detail/WireReader.h"
#include "devserver/im/detail/WireWriter.h"

namespace devserver::im::detail {

void ProfileNotices::relay(ImConnection& connection, const InPacket& packet)
{
    Point* sender = m_context.pointOf(connection);
    if (!sender)
        return;
    WireReader reader(packet.body);
    QByteArray body;
    WireWriter pushed(body);
    pushed.u64(sender->uid);
    if (packet.header.command == ImCommand::KQ_PICTURE_NOTIFY) {
        const quint32 avatar = reader.u32();
        const quint32 sysAvatar = reader.u32();
        pushed.u32(avatar).u32(sysAvatar);
    } else {
        pushed.bytes(reader.bytes());
    }
    if (!reader.ok())
        return connection.closeMalformed(packet);

    for (Point* point : m_context.points.allPoints()) {
        if (point != sender && point->connection)
            point->connection->push(packet.header.command, body);
    }
}

} // namespace devserver::im::detail
