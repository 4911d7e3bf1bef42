#pragma once

#include "personal_home/controller/YbQXVwPeopleSetAvatarBaseController.h"

// The older guide's avatar screen: the personal home's avatar-setting screen with the guide's
// title and no way back; its next action pushes the follow-friends wall
// (YbQXVwGuideAttentionFriends, through the maker the guide installs).
class YbQXVwGuidePeopleSetAvatarViewController : public YbQXVwPeopleSetAvatarBaseController {
public:
    void viewDidLoad() override;
};
