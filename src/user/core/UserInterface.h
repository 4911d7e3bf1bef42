#pragma once

#include "shell/core/BaseInterface.h"

#include <QString>

class InterfaceFactory;

// The user module's interface object, as far as the lower layers ask it: the current user's
// session. The module registry creates the one instance; callers that run before the registry
// exists reach the same answers through this class's static operations, which read
// CurUserInfo and keep no state of their own.
class UserInterface : public BaseInterface {
public:
    // Registers the creator of the user module's interface, unless one is registered already.
    static void registerInterface(InterfaceFactory& registry);

    // The current user's session id; a null text before a login.
    static QString curUserSession();
};
