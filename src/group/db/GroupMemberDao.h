#pragma once

#include "group/core/GroupMemberInfo.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

class DbResultSet;

// The fetched member lists of groups and discussions in table `groupmember` of the per-user
// database, keyed (group text key, user id, inner user id). A group is named by its text key
// (a unit-wide group's ends in -u); a member read back carries the key's leading digits as its
// group id.
//
// Every operation runs its SQL on the user database's queue and waits, so it may be called
// from any thread; the saves hold the queue for their whole transaction, so a reader sees the
// old or the new list. A failed statement answers false, nothing, 0 or a shorter list.
class GroupMemberDao {
public:
    static GroupMemberDao& instance();

    // Writes the members under the key in one transaction, first deleting the group's rows when
    // `clearBeforeSave` (the list then is the group's members). A failed statement does not stop
    // the others, which are committed; true when every one succeeded.
    bool saveAllGroupMember(const QList<GroupMemberInfoPtr>& members, const QString& gid, bool clearBeforeSave);
    // Upserts `upsert` and deletes the members of the user ids in one transaction, as above.
    bool saveAllGroupMemberForGID(const QString& gid, const QList<GroupMemberInfoPtr>& upsert,
                                  const QList<quint64>& deleteUids);
    bool deleteGroupMembersByGid(const QString& gid);
    GroupMemberInfoPtr getGroupMemberByID(const QString& gid, quint64 uid);
    // The group's members in database order.
    QList<GroupMemberInfoPtr> getGroupMembersByGid(const QString& gid);
    // The newest member update time of the group; 0 without rows (the next fetch asks for all).
    quint32 getGroupMemberLastUpdateTime(const QString& gid);

    static GroupMemberInfoPtr pickMemberFromDBRecode(const DbResultSet& row);

    // Brings the table to the running schema from the version stored before the upgrade; made
    // from the template when the database lacks it. On a connection of its own.
    bool databaseUpdateDao(std::int64_t oldVersion);
    // Version 16 or lower: the table re-created; its index in every case, last.
    static QStringList dbUpdateTo17(std::int64_t oldVersion);

private:
    GroupMemberDao() = default;
};
