#pragma once

#include "devserver/im/detail/ServerBodies.h"

#include <QList>

namespace devserver::im::detail {

class PointRegistry;

// The users' presence as their points make it, and the pushes that tell the watchers of a
// user when it changes: 51 when the user's status changes, 53 when the set of points does.
class Presence {
public:
    // A user's presence at one moment, to compare with after a change.
    struct Snapshot {
        quint16 status = 0;
        QByteArray statusName;
        QList<quint64> points;
    };

    explicit Presence(PointRegistry& points) : m_points(points) {}

    Snapshot snapshot(quint64 uid);
    // The status of the point set last speaks for the user; offline (0) without points.
    ServerBodies::PresenceRecord recordOf(quint64 uid);
    // Tells the user's watchers what changed since `before`.
    void announce(quint64 uid, const Snapshot& before);

private:
    PointRegistry& m_points; // not owned, outlives this
};

} // namespace devserver::im::detail
