#pragma once

#include "shell/core/BaseInterface.h"

#include <functional>

class InterfaceFactory;
class UIViewController;

// The freshman-welcome module's interface object: it decides which welcome screen fits the
// current user. No welcome screen is built yet, so it answers none.
class WelcomeNewStudentInterface : public BaseInterface {
public:
    using CompleteBlock = std::function<void(UIViewController* screen)>;

    // Registers the creator of this interface, unless one is registered already.
    static void registerInterface(InterfaceFactory& registry);

    // Calls `complete` on the main queue, later, with the fitting screen (the caller owns it),
    // or none when no screen fits. Main thread.
    virtual void createWelcomeNewJumpViewControllerWithCompleteBlock(CompleteBlock complete);
};
