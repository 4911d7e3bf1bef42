#pragma once

#include "platform/Installable.h"

class UIViewController;

// Makes the friends module's recommendation screen for the modules below it (an application
// conversation row of the social graph opens it). The friends module installs the maker at
// start-up; until then none is made and the caller does nothing. Main thread.
class FriendRecommendFactory : public platform::Installable<FriendRecommendFactory> {
public:
    virtual ~FriendRecommendFactory() = default;

    // A new screen for the caller to push and own; none without the friends module.
    virtual UIViewController* createFriendRecommendViewController() { return nullptr; }
};
