#pragma once

#include "devserver/im/detail/GroupKey.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>

#include <optional>
#include <unordered_map>

namespace devserver::im::detail {

class ImConnection;

// A point of presence: one logged-in connection of a user, with what it asked for.
struct Point {
    quint64 id = 0;
    quint64 uid = 0;
    QByteArray description; // the client's multi-point description, e.g. "113|..."
    quint16 status = 0;     // presence status: 1 online, 2 away, 3 invisible, 4 busy
    QByteArray statusName;
    quint32 loginTime = 0;
    quint64 statusOrder = 0; // when its status was last set, in the registry's order
    ImConnection* connection = nullptr; // not owned; the point goes before its connection
    QSet<GroupKey> groups;   // groups it logged in to
    QSet<quint64> watching;  // users whose presence it subscribed to
};

// The live points of presence, by id, by user, by group logged in to, and by the users they
// watch. Not thread-safe: it lives on the IM server's queue.
class PointRegistry {
public:
    // Registers the point (its id set by the caller); answers the stored point, which stays
    // where it is until removed.
    Point& add(Point point);
    // Removes the point and its group logins and subscriptions; answers what it was.
    std::optional<Point> remove(quint64 pointId);

    Point* find(quint64 pointId);
    // The user's points, oldest login first: a copy that shares the registry's list. It is
    // const so that a range-for over it reads that list instead of detaching a copy of it.
    const QList<Point*> pointsOf(quint64 uid);
    // Every live point, in no particular order.
    QList<Point*> allPoints();
    // The point whose status was set last: it speaks for the user's presence.
    const Point* latestOf(quint64 uid);

    void setStatus(Point& point, quint16 status, const QByteArray& statusName);

    void joinGroup(Point& point, const GroupKey& key);
    void leaveGroup(Point& point, const GroupKey& key);
    QList<Point*> pointsInGroup(const GroupKey& key);

    void watch(Point& point, const QList<quint64>& uids);
    QList<Point*> watchersOf(quint64 uid);

private:
    QList<Point*> resolve(const QSet<quint64>& pointIds);

    std::unordered_map<quint64, Point> m_points; // node-based: handed-out references stay valid
    QHash<quint64, QList<Point*>> m_byUser; // oldest login first
    QHash<GroupKey, QSet<quint64>> m_byGroup;
    QHash<quint64, QSet<quint64>> m_watchers; // watched uid -> point ids
    quint64 m_statusOrder = 0;
};

} // namespace devserver::im::detail
