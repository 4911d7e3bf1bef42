#pragma once

#include "UserStoreEnvironment.h"

#include "news/NewsInterface.h"
#include "shell/core/InterfaceFactory.h"

// The current user's databases as at a login, with the news interface registered for the
// upgrade.
class NewsStoreEnvironment : public UserStoreEnvironment {
protected:
    static constexpr quint64 kMe = 3000002;

    NewsStoreEnvironment()
        : UserStoreEnvironment(kMe, &NewsInterface::registerInterface, InterfaceFactory::kNewsInterface)
    {
    }
};
