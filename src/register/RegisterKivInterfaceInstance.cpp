#include "register/RegisterKivInterfaceInstance.h"

#include "shell/core/InterfaceFactory.h"

void RegisterKivInterfaceInstance::registerInterface(InterfaceFactory& registry)
{
    registry.registerDefaultCreator(InterfaceFactory::kRegisterKivInterface, [] { return std::make_shared<RegisterKivInterfaceInstance>(); });
}
