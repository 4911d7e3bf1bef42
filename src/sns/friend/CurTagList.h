#pragma once

#include "sns/core/FriendGroupInfo.h"

#include "uikit/NSIndexPath.h"

#include <QList>

#include <cstdint>
#include <functional>

// The login user's friend groups as the friend list shows them: sorted by id, each group's
// members by uid. Loaded from the friend-group store; filing a friend into or out of a group
// changes the list at once and writes the group back to the store afterwards, on a background
// queue. Main thread.
class CurTagList {
public:
    // A tag id meaning no group.
    static constexpr std::uint32_t kNoTag = 4294967295U;

    static CurTagList& instance();

    // Empties the list, as a new login is prepared.
    void renewInstance();
    // Reads the store on a background queue and replaces the list on the main queue, then calls
    // the block there.
    void loadFromDb(std::function<void()> completion);
    // The groups sorted by id, each group's members sorted in place.
    static QList<FriendGroupInfoPtr> sortFriendGroups(const QList<FriendGroupInfoPtr>& groups);

    FriendGroupInfoPtr getGroupInfo(std::uint32_t tagId) const;
    // The first group holding the user, or kNoTag.
    std::uint32_t getUserTagId(quint64 uid) const;
    // The user's row and section in the list, or no path; groups of another kind count as
    // sections but are not searched.
    NSIndexPath pathForUid(quint64 uid) const;
    // False when no group has the tag id.
    bool addUserForUid(quint64 uid, std::uint32_t tagId);
    // False when the user is in no group.
    bool delUserForUid(quint64 uid);

    const QList<FriendGroupInfoPtr>& arrFriendGroups() const { return m_friendGroups; }
    void setArrFriendGroups(const QList<FriendGroupInfoPtr>& groups) { m_friendGroups = groups; }

private:
    CurTagList() = default;
    // Writes a copy of the group as it is now back to the store on a background queue.
    static void writeBack(const FriendGroupInfo& group);

    QList<FriendGroupInfoPtr> m_friendGroups;
};
