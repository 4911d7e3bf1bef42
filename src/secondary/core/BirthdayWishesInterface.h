#pragma once

#include "shell/core/BaseInterface.h"

#include <memory>

class InterfaceFactory;
class UIViewController;

// The birthday module's interface object as other modules reach it: the screen of the wishes
// the user received. That screen is not part of this build, so it answers none and a caller
// does nothing. Main thread.
class BirthdayWishesInterface : public BaseInterface {
public:
    // Registers the creator of this interface, unless one is registered already.
    static void registerInterface(InterfaceFactory& registry);
    // The registry's birthday wishes interface object; nothing when the slot holds another kind.
    static std::shared_ptr<BirthdayWishesInterface> birthdayWishesInterface();

    // A new received-wishes screen for the caller to push and own; none in this build.
    virtual UIViewController* createReceivedWishesViewController();
};
