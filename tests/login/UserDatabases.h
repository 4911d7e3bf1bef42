#pragma once

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/db/DatabaseUpdater.h"
#include "shell/core/InterfaceFactory.h"

namespace login_test {

// The current user's databases in the process's registry, where the identity store finds them.
inline std::shared_ptr<DatabaseInterfaceInstance> registryDatabases()
{
    return DatabaseInterfaceInstance::instance(InterfaceFactory::factory());
}

// Lets the registry's database queues go while the application object still lives.
inline void releaseUserDatabases()
{
    registryDatabases()->releaseDatabases();
}

} // namespace login_test
