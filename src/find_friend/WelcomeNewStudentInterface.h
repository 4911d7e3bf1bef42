#pragma once

#include "shell/core/BaseInterface.h"

#include <QVariant>

#include <functional>

class InterfaceFactory;
class UIViewController;

// The freshman-welcome module's interface object: whether a join date belongs to this year's
// intake, the upgrade of the module's tables, and the welcome screen that fits the current user.
class WelcomeNewStudentInterface : public BaseInterface {
public:
    using CompleteBlock = std::function<void(UIViewController* screen)>;

    // Registers the creator of this interface, unless one is registered already.
    static void registerInterface(InterfaceFactory& registry);

    // Decides in the background from the current user's profile (the stored one, else the
    // server's) and its join date, and for anyone but this year's juniors from the server's
    // tutor flag (stored as the role's; the stored flag when the request fails), then calls
    // `complete` on the main queue with a new screen (the caller owns it): the seniors to apply
    // to for a junior of this year's intake, the juniors list for a tutor, else the sign-up
    // form. Without a profile `complete` is not called. Main thread.
    virtual void createWelcomeNewJumpViewControllerWithCompleteBlock(CompleteBlock complete);

    // True when the join date (seconds since 1970, a number or decimal text) is not earlier than
    // the school's entrance date of this year, which the welcome-new service gives per unit and
    // is kept for a day. May wait for the server: never on the main thread.
    virtual bool judgeStudentJoinDateIsThisYearWithJoinDate(const QVariant& joinDate);

    bool databaseUpdate(std::int64_t localVersion) override;
};
