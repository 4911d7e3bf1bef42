#pragma once

#include "UserStoreEnvironment.h"

// The current user's databases set up from the built templates, as at a login (the user
// database encrypted), with the friends module's interface registered for the upgrade.
class SnsStoreEnvironment : public UserStoreEnvironment {
protected:
    static constexpr quint64 kMe = 7;

    SnsStoreEnvironment();
};
