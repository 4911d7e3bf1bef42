#pragma once

#include "personal_home/controller/YbQXVwPeopleSetAvatarBaseController.h"

// The older guide's avatar screen: the personal home's avatar-setting screen with the guide's
// title, no way back and "下一步", which pushes the follow-friends wall
// (YbQXVwGuideAttentionFriends, through the maker the guide installs).
class YbQXVwGuidePeopleSetAvatarViewController : public YbQXVwPeopleSetAvatarBaseController {
public:
    void viewDidLoad() override;

protected:
    bool leadsIntoGuide() const override { return true; }
};
