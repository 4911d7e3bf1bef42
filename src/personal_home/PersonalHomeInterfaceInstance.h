#pragma once

#include "shell/core/BaseInterface.h"

class InterfaceFactory;
class UIViewController;

// The personal-home module's interface object: the me tab's root screen comes from it, and the
// users' home pages will once those screens exist.
class PersonalHomeInterfaceInstance : public BaseInterface {
public:
    // Registers the creator of this interface, unless one is registered already.
    static void registerInterface(InterfaceFactory& registry);

    // A new me screen, the me tab's root; the caller owns it. Main thread.
    virtual UIViewController* createMineViewController();
};
