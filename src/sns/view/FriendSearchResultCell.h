#pragma once

#include "org/view/OrgSearchResultCell.h"

// One found friend: round avatar, name followed by the account id, the signature below, and at
// the right the name of the friend group holding the friend. The row is the organisation's
// found-person row with the group in its right-hand label. Main thread.
class FriendSearchResultCell : public OrgSearchResultCell {
public:
    using OrgSearchResultCell::OrgSearchResultCell;

    UILabel* subGroupName() const { return orgNodeName(); }
};
