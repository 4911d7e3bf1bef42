#pragma once

#include "sns/core/FriendGroupInfo.h"

#include <QList>

#include <cstdint>

class UITableView;

// What the add row needs of the screen it sits on (the sub-group manager and the chooser): the
// sub-groups as shown, whether one was created during this visit, and the table to reload.
// Main thread.
class SubgroupListHost {
public:
    // The friend groups changed (created, renamed or deleted); the friend list reloads.
    static constexpr std::uint32_t kFriendGroupsChangedEvent = 1402;
    // Longest sub-group name, in UTF-16 code units.
    static constexpr int kNameLimit = 18;

    virtual ~SubgroupListHost() = default;

    virtual bool isAddSubgroup() const = 0;
    virtual void setIsAddSubgroup(bool added) = 0;
    virtual QList<FriendGroupInfoPtr>& subgroupArray() = 0;
    virtual UITableView* subgroupTable() const = 0;

    // Posts event 1402 (status 200, no extra data).
    static void postFriendGroupsChanged();
};
