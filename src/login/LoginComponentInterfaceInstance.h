#pragma once

#include "shell/core/BaseInterface.h"

class InterfaceFactory;

// The security-centre login's interface object: its request managers and login agent come
// from it with the security-centre login.
class LoginComponentInterfaceInstance : public BaseInterface {
public:
    // Registers the creator of this interface, unless one is registered already.
    static void registerInterface(InterfaceFactory& registry);
};
