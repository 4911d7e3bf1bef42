#include "backpack/core/BackPackInterface.h"

#include "shell/core/InterfaceFactory.h"

void BackPackInterface::registerInterface(InterfaceFactory& registry)
{
    registry.registerDefaultCreator(InterfaceFactory::kBackPackInterface, [] { return std::make_shared<BackPackInterface>(); });
}

std::shared_ptr<BackPackInterface> BackPackInterface::backPackInterface()
{
    return std::dynamic_pointer_cast<BackPackInterface>(InterfaceFactory::factory().backPackInterface());
}

UIViewController* BackPackInterface::createGiftBoxViewControllerForIM()
{
    return nullptr;
}

UIViewController* BackPackInterface::createFlowersManageViewControllerForSelecteOtherTab(int /*tab*/)
{
    return nullptr;
}

void BackPackInterface::setFlowerLeftNumForGiftAppMsg(const QVariantMap&) {}
