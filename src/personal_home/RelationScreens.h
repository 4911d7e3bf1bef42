#pragma once

#include "platform/Installable.h"

#include <QList>

#include <cstdint>
#include <functional>
#include <memory>

class HTTPRequestOperation;
class UIViewController;

// The friends module's relation lists as the home page's rows open them: a user's follows and
// fans, and the login user's black list (whose first entries its row shows) and secret loves
// (which tell another's page whether its owner is among them). The friends module's screens are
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

    // The first `count` people of the login user's black list: `done` gets their ids on the
    // main queue, or is not called when they cannot be had. Answers the running request.
    using UidsBlock = std::function<void(const QList<std::uint64_t>& uids)>;
    virtual std::shared_ptr<HTTPRequestOperation> requestFirstBlackListed(int /*count*/, UidsBlock /*done*/) { return nullptr; }
    // The people the login user secretly loves, as the service holds them now: `done` gets their
    // ids on the main queue, or is not called when they cannot be had. Answers the running request.
    virtual std::shared_ptr<HTTPRequestOperation> requestSecretlyLoved(UidsBlock /*done*/) { return nullptr; }
};
