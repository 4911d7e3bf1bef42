#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace devserver::im {

// Who belongs to a group and who runs it, as the group commands decide by.
struct ImGroupRoster {
    // Join permissions: a request waits for the owner or a manager; anyone joins; nobody does.
    static constexpr quint32 kJoinByApproval = 0;
    static constexpr quint32 kJoinOpen = 1;
    static constexpr quint32 kJoinClosed = 2;

    QList<quint64> members;
    quint64 owner = 0; // 0: none (the unit-wide group)
    QList<quint64> managers;
    quint32 joinPermission = kJoinClosed;

    // 3 the owner, 2 a manager, 1 another member, 0 no member.
    int gradeOf(quint64 uid) const
    {
        if (owner != 0 && uid == owner)
            return 3;
        if (managers.contains(uid))
            return 2;
        return members.contains(uid) ? 1 : 0;
    }
};

// A change of a group the group commands ask for, after checking who may ask for it.
struct ImGroupChange {
    enum class Kind { AddMembers, RemoveMembers, HandOver, Modify, Dismiss };

    Kind kind = Kind::AddMembers;
    QList<quint64> uids; // the members added or removed; for a hand-over, the new owner alone
    QByteArray text;     // Modify: the JSON object of the changed fields, with "gid"
};

// What the IM server needs to know of the accounts the rest of the backend keeps: the passport
// sessions the session check accepts, the users messages may go to, and the groups' members.
//
// The IM server calls it on its own queue: at a session check, at a group login, for a
// message to a user who has no live point, and for the group commands that read and change
// a group (joining, approvals, members, roles, the group's information, quitting, dismissing). An implementation whose data lives on another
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
    // The group's members, owner, managers and join permission; nothing for no such group.
    virtual std::optional<ImGroupRoster> groupRoster(const QString& gid, quint16 type) const = 0;
    // Applies the change and answers 200, or why not, in the statuses the commands answer:
    // 404 no such group (or, adding, a user nobody knows), 403 adding a member already in,
    // 409 more members than the group takes, 406 a new owner who owns as many groups as one
    // may, 400 a change text that is no object of known fields of their types or names
    // another group. Nothing changes on a refusal.
    virtual quint16 changeGroup(const QString& gid, quint16 type, const ImGroupChange& change) = 0;
};

} // namespace devserver::im
