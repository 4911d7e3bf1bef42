#pragma once

#include "UserStoreEnvironment.h"

#include "shell/core/InterfaceFactory.h"
#include "square/LifeSquareInterface.h"

// The current user's databases as at a login, with the square's interface registered for the
// upgrade.
class SquareStoreEnvironment : public UserStoreEnvironment {
protected:
    static constexpr quint64 kMe = 3000001;

    SquareStoreEnvironment()
        : UserStoreEnvironment(kMe, &LifeSquareInterface::registerInterface, InterfaceFactory::kLifeSquareInterface)
    {
    }
};
