#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace devserver::im {

// What the IM server needs to know of the accounts the rest of the backend keeps: the passport
// sessions the session check accepts, the users messages may go to, and the groups' members.
//
// The IM server calls it on its own queue: at a session check, at a group login, for a
// message to a user who has no live point, and for join requests and their approvals. An implementation whose data lives on another
// queue may wait for that queue, but nothing there may ever wait for the IM server's queue
// (the IM server's controls never do).
class ImAccounts {
public:
    virtual ~ImAccounts() = default;

    // Whether `sid` names a live passport session of the user `uid`.
    virtual bool isSessionValid(const QString& sid, quint64 uid) const = 0;
    // Whether there is such a user, to whom messages may be sent and stored.
    virtual bool userExists(quint64 uid) const = 0;
    // The members of the group with that id text and IM group type; nothing when there is no
    // such group.
    virtual std::optional<QList<quint64>> groupMembers(const QString& gid, quint16 type) const = 0;
    // The owner of that group, who decides on join requests; nothing when there is no such
    // group or it has no owner (the unit-wide group).
    virtual std::optional<quint64> groupOwner(const QString& gid, quint16 type) const = 0;
};

} // namespace devserver::im
