#pragma once

#include <QtGlobal>

// The host of the follow list that chooses a followed user itself: a tap hands over the user's
// id. Main thread.
class FollowListViewControllerDelegate {
public:
    virtual ~FollowListViewControllerDelegate() = default;
    virtual void followListViewControllerDidSelectedRow(quint64 uid) = 0;
};
