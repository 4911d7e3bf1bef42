#include "group/GroupInterface.h"

#include "shell/core/InterfaceFactory.h"

void GroupInterface::registerInterface(InterfaceFactory& registry)
{
    registry.registerDefaultCreator(InterfaceFactory::kGroupInterface, [] { return std::make_shared<GroupInterface>(); });
}
