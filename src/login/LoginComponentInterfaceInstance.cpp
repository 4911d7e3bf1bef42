#include "login/LoginComponentInterfaceInstance.h"

#include "shell/core/InterfaceFactory.h"

void LoginComponentInterfaceInstance::registerInterface(InterfaceFactory& registry)
{
    registry.registerDefaultCreator(InterfaceFactory::kLoginComponentInterface, [] { return std::make_shared<LoginComponentInterfaceInstance>(); });
}
