#pragma once

#include "UserStoreEnvironment.h"

// The current user's databases set up from the built templates, as at a login (the user
// database encrypted), with the application centre's interface registered for the upgrade.
class AppStoreEnvironment : public UserStoreEnvironment {
protected:
    static constexpr quint64 kMe = 3000042;

    AppStoreEnvironment();
};
