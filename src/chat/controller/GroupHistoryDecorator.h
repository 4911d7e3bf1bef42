#pragma once

#include "chat/controller/HistoryPagingDecorator.h"

#include "group/core/GroupInfo.h"

// The stored history of a group or discussion: every stored row of the group counted and
// paged; clearing deletes its chat messages (types 0 to 4). A group the group module does not
// know pages nothing. The factory starts counting as it makes the screen.
class GroupHistoryDecorator : public HistoryPagingDecorator {
public:
    explicit GroupHistoryDecorator(GroupInfoPtr group);

    const GroupInfoPtr& groupInfo() const { return m_groupInfo; }

    // Asks before deleting the stored conversation, only when there is one.
    void rightHeaderButtonClick() override;

private:
    const GroupInfoPtr m_groupInfo;
};
