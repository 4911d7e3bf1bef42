#include "devserver/im/detail/PointRegistry.h"

namespace devserver::im::detail {

Point& PointRegistry::add(Point point)
{
    point.statusOrder = ++m_statusOrder;
    const quint64 id = point.id;
    Point& added = m_points.insert_or_assign(id, std::move(point)).first->second;
    m_byUser[added.uid].append(&added);
    return added;
}

std::optional<Point> PointRegistry::remove(quint64 pointId)
{
    const auto found = m_points.find(pointId);
    if (found == m_points.end())
        return std::nullopt;
    auto& ofUser = m_byUser[found->second.uid];
    ofUser.removeOne(&found->second);
    if (ofUser.isEmpty())
        m_byUser.remove(found->second.uid);
    Point point = std::move(found->second);
    m_points.erase(found);

    for (const auto& key : std::as_const(point.groups)) {
        auto& members = m_byGroup[key];
        members.remove(pointId);
        if (members.isEmpty())
            m_byGroup.remove(key);
    }
    for (quint64 watched : std::as_const(point.watching)) {
        auto& watchers = m_watchers[watched];
        watchers.remove(pointId);
        if (watchers.isEmpty())
            m_watchers.remove(watched);
    }
    return point;
}

Point* PointRegistry::find(quint64 pointId)
{
    const auto found = m_points.find(pointId);
    return found == m_points.end() ? nullptr : &found->second;
}

const QList<Point*> PointRegistry::pointsOf(quint64 uid)
{
    return m_byUser.value(uid);
}

QList<Point*> PointRegistry::allPoints()
{
    QList<Point*> points;
    points.reserve(qsizetype(m_points.size()));
    for (auto& [id, point] : m_points)
        points.append(&point);
    return points;
}

const Point* PointRegistry::latestOf(quint64 uid)
{
    const Point* latest = nullptr;
    for (const Point* point : pointsOf(uid)) {
        if (!latest || point->statusOrder > latest->statusOrder)
            latest = point;
    }
    return latest;
}

void PointRegistry::setStatus(Point& point, quint16 status, const QByteArray& statusName)
{
    point.status = status;
    point.statusName = statusName;
    point.statusOrder = ++m_statusOrder;
}

void PointRegistry::joinGroup(Point& point, const GroupKey& key)
{
    point.groups.insert(key);
    m_byGroup[key].insert(point.id);
}

void PointRegistry::leaveGroup(Point& point, const GroupKey& key)
{
    point.groups.remove(key);
    const auto found = m_byGroup.find(key);
    if (found == m_byGroup.end())
        return;
    found->remove(point.id);
    if (found->isEmpty())
        m_byGroup.erase(found);
}

QList<Point*> PointRegistry::pointsInGroup(const GroupKey& key)
{
    return resolve(m_byGroup.value(key));
}

void PointRegistry::watch(Point& point, const QList<quint64>& uids)
{
    for (quint64 uid : uids) {
        point.watching.insert(uid);
        m_watchers[uid].insert(point.id);
    }
}

QList<Point*> PointRegistry::watchersOf(quint64 uid)
{
    return resolve(m_watchers.value(uid));
}

QList<Point*> PointRegistry::resolve(const QSet<quint64>& pointIds)
{
    QList<Point*> points;
    points.reserve(pointIds.size());
    for (quint64 id : pointIds)
        points.append(find(id));
    return points;
}

} // namespace devserver::im::detail
