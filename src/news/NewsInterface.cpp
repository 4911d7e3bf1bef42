#include "news/NewsInterface.h"

#include "news/controller/NewsViewController.h"

#include "shell/core/InterfaceFactory.h"

void NewsInterface::registerInterface(InterfaceFactory& registry)
{
    registry.registerDefaultCreator(InterfaceFactory::kNewsInterface, [] { return std::make_shared<NewsInterface>(); });
}

UIViewController* NewsInterface::createNewsViewController()
{
    return ZqBaseViewController::create<NewsViewController>();
}
