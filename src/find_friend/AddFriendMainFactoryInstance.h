#pragma once

#include "find_friend/AddFriendMainFactory.h"

// The maker of the add-friend hub that this module installs at start-up for the modules below
// it (the address book's search, the chat tab's add button through the shell). Main thread.
class AddFriendMainFactoryInstance : public AddFriendMainFactory {
public:
    static void install();

    UIViewController* createAddFriendMainViewController() override;
};
