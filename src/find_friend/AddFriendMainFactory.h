#pragma once

#include "platform/Installable.h"

class UIViewController;

// Makes the add-friend hub (search accounts, friends, groups and public accounts, create a
// group), made with plain init and pushed by the screen that asks. This module installs its
// maker at start-up (AddFriendMainFactoryInstance); until then none is made and the caller opens
// nothing. Main thread.
class AddFriendMainFactory : public platform::Installable<AddFriendMainFactory> {
public:
    virtual ~AddFriendMainFactory() = default;

    // A new AddFriendMainViewController for the caller to push; none before one is installed.
    virtual UIViewController* createAddFriendMainViewController() { return nullptr; }
};
