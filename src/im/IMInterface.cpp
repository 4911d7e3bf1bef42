#include "im/IMInterface.h"

#include "shell/core/InterfaceFactory.h"

void IMInterface::registerInterface(InterfaceFactory& registry)
{
    registry.registerDefaultCreator(InterfaceFactory::kImInterface, [] { return std::make_shared<IMInterface>(); });
}
