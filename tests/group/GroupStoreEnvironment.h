#pragma once

#include "UserStoreEnvironment.h"

// The current user's databases set up from the built templates, as at a login (the user
// database encrypted), with the group module's interface registered for the upgrade.
class GroupStoreEnvironment : public UserStoreEnvironment {
protected:
    static constexpr quint64 kMe = 3000003;

    GroupStoreEnvironment();
};
