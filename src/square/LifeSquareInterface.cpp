#include "square/LifeSquareInterface.h"

#include "square/controller/LifeSquareContainerViewController.h"

#include "shell/core/InterfaceFactory.h"

void LifeSquareInterface::registerInterface(InterfaceFactory& registry)
{
    registry.registerDefaultCreator(InterfaceFactory::kLifeSquareInterface, [] { return std::make_shared<LifeSquareInterface>(); });
}

UIViewController* LifeSquareInterface::createLifeSquareContainerViewController()
{
    return ZqBaseViewController::create<LifeSquareContainerViewController>();
}

void LifeSquareInterface::lifeSquareContainerViewControllerRefleshView(UIViewController* screen)
{
    if (auto* container = dynamic_cast<LifeSquareContainerViewController*>(screen))
        container->refreshView();
}
