#pragma once

#include <QList>
#include <QString>

#include <memory>

// One friend group of the login user: its id given by the friend service, its name and comment,
// and its members' user ids in the order read or received. `eSubGroupType` 0 is an ordinary
// friend group, the kind of every group the system makes.
struct FriendGroupInfo {
    quint64 dwID = 0;
    QString sName;
    QString sComment;
    QList<quint64> arrMember;
    qint32 eSubGroupType = 0;

    qsizetype memberCount() const { return arrMember.size(); }
    bool hasMember(quint64 uid) const { return arrMember.contains(uid); }
    // Appends the user unless it is a member already.
    void addMember(quint64 uid);
    // Removes the first member equal to the user.
    void removeMember(quint64 uid);
};

using FriendGroupInfoPtr = std::shared_ptr<FriendGroupInfo>;
