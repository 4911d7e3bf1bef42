#include "square/LifeSquareInterface.h"

#include "shell/core/InterfaceFactory.h"

void LifeSquareInterface::registerInterface(InterfaceFactory& registry)
{
    registry.registerDefaultCreator(InterfaceFactory::kLifeSquareInterface, [] { return std::make_shared<LifeSquareInterface>(); });
}
