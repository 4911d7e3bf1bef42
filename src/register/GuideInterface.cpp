#include "register/GuideInterface.h"

#include "shell/core/InterfaceFactory.h"

void GuideInterface::registerInterface(InterfaceFactory& registry)
{
    registry.registerDefaultCreator(InterfaceFactory::kGuideInterface, [] { return std::make_shared<GuideInterface>(); });
}
