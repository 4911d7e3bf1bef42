#pragma once

#include "platform/Installable.h"

#include <cstdint>

class UIViewController;

// The friends module's relation lists as the home page's rows open them: a user's follows and
// fans, and the login user's black list and secret loves. The friends module's screens are
// installed here at start-up (sns::installSnsScreens); without them each maker makes none and its
// row opens nothing.
// Main thread; the caller pushes (and so takes) what a maker makes.
class RelationScreens : public platform::Installable<RelationScreens> {
public:
    virtual ~RelationScreens() = default;
    virtual UIViewController* createFollowList(std::uint64_t /*uid*/) { return nullptr; }
    virtual UIViewController* createFansList(std::uint64_t /*uid*/) { return nullptr; }
    virtual UIViewController* createBlackList() { return nullptr; }
    virtual UIViewController* createSecretLoves() { return nullptr; }
};
