#pragma once

#include "UserStoreEnvironment.h"

// The current user's databases set up from the built templates, as at a login (the user
// database encrypted), with the freshman welcome's interface registered for the upgrade.
class WelcomeStoreEnvironment : public UserStoreEnvironment {
protected:
    static constexpr quint64 kMe = 100031;

    WelcomeStoreEnvironment();
};
