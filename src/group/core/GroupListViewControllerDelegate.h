#pragma once

#include "group/core/GroupInfo.h"

// What a host of the group list may take over. Each operation is optional: `answers...` says
// whether the host implements it. Main thread.
class GroupListViewControllerDelegate {
public:
    virtual ~GroupListViewControllerDelegate() = default;
    virtual bool answersDidSelectedRowWithGroupInfo() const { return false; }
    virtual void groupListViewDidSelectedRowWithGroupInfo(const GroupInfoPtr&) {}
    virtual bool answersUserfaceDidClickWithGroupInfo() const { return false; }
    virtual void groupListViewUserfaceDidClickWithGroupInfo(const GroupInfoPtr&) {}
};
