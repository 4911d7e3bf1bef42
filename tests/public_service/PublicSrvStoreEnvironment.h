#pragma once

#include "UserStoreEnvironment.h"

// The current user's databases set up from the built templates, as at a login, with the address
// book's interface (which upgrades the public-service tables) registered.
class PublicSrvStoreEnvironment : public UserStoreEnvironment {
protected:
    static constexpr quint64 kMe = 200001;

    PublicSrvStoreEnvironment();
};
