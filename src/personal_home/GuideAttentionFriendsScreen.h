#pragma once

#include "platform/Installable.h"

class UIViewController;

// The guide's follow-friends wall, which the avatar-setting screen's next action opens. The
// registration module installs its maker; until it does the next action opens nothing.
class GuideAttentionFriendsScreen : public platform::Installable<GuideAttentionFriendsScreen> {
public:
    virtual ~GuideAttentionFriendsScreen() = default;
    // A new follow-friends wall for the caller to push (it takes it); none by default. Main thread.
    virtual UIViewController* createGuideAttentionFriends() { return nullptr; }
};
