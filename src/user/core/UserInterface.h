#pragma once

#include <QString>

// The user module's interface object, as far as the lower layers ask it: the current user's
// session. The module registry creates the one instance; until the user module registers it
// there, callers reach the same answers through this class's operations, which read
// CurUserInfo and keep no state of their own.
class UserInterface {
public:
    // The current user's session id; a null text before a login.
    static QString curUserSession();
};
