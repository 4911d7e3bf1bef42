#include "devserver/im/detail/Presence.h"

#include "devserver/im/detail/ImCommand.h"
#include "devserver/im/detail/ImConnection.h"
#include "devserver/im/detail/PointRegistry.h"

namespace devserver::im::detail {

Presence::Snapshot Presence::snapshot(quint64 uid)
{
    const auto record = recordOf(uid);
    Snapshot snapshot{record.status, record.statusName, {}};
    for (const auto& point : record.points)
        snapshot.points.append(point.id);
    return snapshot;
}

ServerBodies::PresenceRecord Presence::recordOf(quint64 uid)
{
    ServerBodies::PresenceRecord record;
    record.uid = uid;
    if (const Point* latest = m_points.latestOf(uid)) {
        record.status = latest->status;
        record.statusName = latest->statusName;
    }
    for (const Point* point : m_points.pointsOf(uid))
        record.points.append({point->id, point->description});
    return record;
}

void Presence::announce(quint64 uid, const Snapshot& before)
{
    const QList<Point*> watchers = m_points.watchersOf(uid);
    if (watchers.isEmpty())
        return;
    const auto record = recordOf(uid);
    QList<quint64> pointsNow;
    for (const auto& point : record.points)
        pointsNow.append(point.id);

    if (record.status != before.status || record.statusName != before.statusName) {
        const QByteArray body = ServerBodies::statusChanged(uid, record.status, record.statusName);
        for (Point* watcher : watchers)
            watcher->connection->push(ImCommand::KQ_SRV_STATUS_CHANGED, body);
    }
    if (pointsNow != before.points) {
        const QByteArray body = ServerBodies::presenceRecords({record});
        for (Point* watcher : watchers)
            watcher->connection->push(ImCommand::KQ_SRV_STATUS_CHANGE_EX, body);
    }
}

} // namespace devserver::im::detail
