#include "news/NewsInterface.h"

#include "shell/core/InterfaceFactory.h"

void NewsInterface::registerInterface(InterfaceFactory& registry)
{
    registry.registerDefaultCreator(InterfaceFactory::kNewsInterface, [] { return std::make_shared<NewsInterface>(); });
}
