#pragma once

#include "shell/core/BaseInterface.h"

class InterfaceFactory;

// The registration module's interface object (identity binding and the bind-mobile prompt).
class RegisterKivInterfaceInstance : public BaseInterface {
public:
    // Registers the creator of this interface, unless one is registered already.
    static void registerInterface(InterfaceFactory& registry);
};
