#pragma once

#include "shell/core/BaseInterface.h"

class InterfaceFactory;

// The personal-home module's interface object: the me tab's root screen and the users' home
// pages come from it once the module's screens exist.
class PersonalHomeInterfaceInstance : public BaseInterface {
public:
    // Registers the creator of this interface, unless one is registered already.
    static void registerInterface(InterfaceFactory& registry);
};
