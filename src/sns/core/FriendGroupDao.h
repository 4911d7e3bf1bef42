#pragma once

#include "sns/core/FriendGroupInfo.h"
#include "sns/core/FriendSearchResultInfo.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

// The last known copy of the login user's friend groups, in tables `friendgroup` (one row per
// group) and `friendgroupmem` (one row per group and member, so a friend in two groups has two
// rows) of the per-user database, and the local friend search over the known people's table.
//
// Every operation runs its SQL on the user database's queue and waits, so any thread may call.
// A failed query answers an empty list, the empty name or false; a failed write answers false.
class FriendGroupDao {
public:
    static FriendGroupDao& instance();

    // Replaces the stored groups by these in one transaction: each group's row and members are
    // rewritten and the groups not given are dropped with their members. An empty list changes
    // nothing. Rolled back, answering false, when a statement failed.
    bool saveUsedAndDeleteDiscardFriendGroup(const QList<FriendGroupInfoPtr>& groups);
    // Writes the group's name, comment and members in one transaction; false (nothing changed)
    // when a step failed.
    bool updateFriendGroup(const FriendGroupInfo& group);
    bool updateFriendGroup(std::uint64_t groupId, const QString& newName, const QString& newComment);
    // Adds the users in order, stopping at the first that fails (false). True for none.
    bool addFriendsInGroup(std::uint64_t groupId, const QList<quint64>& friendsID);
    // False also when the user is a member of the group already.
    bool addOneFriendInGroup(std::uint64_t groupId, std::uint64_t friendUid);
    bool deleteAllFriendsInGroup(std::uint64_t groupId);
    bool deleteOneFriendInGroup(std::uint64_t groupId, std::uint64_t memberUID);
    // Removes every membership of the user, in whichever groups.
    bool deleteFriendFromAllGroups(std::uint64_t uid);

    // Every group with its members, groups and members in the tables' own order.
    QList<FriendGroupInfoPtr> getAllFriendGroupInfo();
    QString getFriendGroupNameByGroupID(std::uint64_t groupId);
    bool isFriendExist(std::uint64_t uid);
    // One id per membership: a friend in two groups comes twice.
    QList<quint64> getFriendUids();

    // The friends whose names, note name, nickname, phonetic names, student id or work id hold
    // the keyword literally, one hit per membership, ordered by name and phonetic names. Blanks
    // and tabs around the keyword are dropped: nothing is left gives no list; a keyword holding
    // "," or being "#" gives an empty list.
    std::optional<QList<FriendSearchResultInfoPtr>> searchFriendByKeyWord(const QString& keyword);

    // Makes both tables from the user template in a database that lacks them; on a connection
    // of its own.
    bool databaseUpdateDao();

private:
    FriendGroupDao() = default;
};
